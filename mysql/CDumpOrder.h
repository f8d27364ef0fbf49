#pragma once
// The walk of the dump order (DumpLayout.h): header, tablespaces, each chosen database (CREATE
// DATABASE, lock, tables with their rows and triggers, view stand-ins, unlock, functions,
// procedures, packages), then the views and the events of every database, footer, with every version gate.
// The run that walks it (IDumpSteps) decides where the streams go, how steps are logged and what failures
// mean; the writers get the run's settings with the database being written.
//
// Three shapes of the walk: one stream for everything (a single file, or a copy onto a connection),
// one stream per database, and one stream per object (a table, a view with its stand-in, the
// tablespaces, the functions, the procedures, the packages, the events of a database), where each
// stream begins with the database's CREATE DATABASE step. The walk enters each chosen database once
// for its sections, reading its shortcuts (CDumpShortcuts) and writing its tables in the order they
// are created (InCreateOrder). What must wait for the sections of every database (in a stream per
// database, of its own) comes after them, each database entered again: the deferred tables whose
// rows live elsewhere, the sequences' states, the views' definitions, then the events, which may run
// at once, after every view. Three parts of the order keep their own rule, lent the walk (IDumpWalk):
// SequenceOrder (the sequences and the defaults that call them), MergeTableOrder (the tables whose
// rows live elsewhere, and the tables they unite) and ViewOrder (the views, each after those it uses).
//
// A chosen information_schema or performance_schema is left out with a warning line: no server
// takes it back. Triggers and routines that the source account may not see (CAccountGrants) are not
// dumped as an empty listing: their step is announced and reported to the run as unreadable.
//
// The walk is kept in files of one concern each: CDumpOrder.cpp (the shapes and entering a database),
// CDumpOrderSections.cpp, CDumpOrderTables.cpp, CDumpOrderRoutines.cpp and CDumpOrderSteps.cpp
// (streams and steps); DumpChosenEntries.h says what it takes of the databases' lists.

#include "mysql/CAccountGrants.h"
#include "mysql/CDumpShortcuts.h"
#include "mysql/CServerWords.h"
#include "mysql/DumpedDatabases.h"
#include "mysql/IDumpSteps.h"
#include "mysql/IDumpWalk.h"
#include "mysql/MergeTableOrder.h"
#include "mysql/SDumpSettings.h"
#include "mysql/SequenceOrder.h"
#include "mysql/ViewOrder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDumpOrder : private IDumpWalk {
public:
    // lockTables: the chosen tables of each database are read-locked on the source around its
    // tables and views. unknownEntriesFirst: the chosen entries of unknown kind are reported before
    // the lock rather than in list order (the per-object walk always reports them first).
    // The source's key words and built-in functions are read (CServerWords) for the walk; a source
    // with a character set whose introducer the names are not checked against (IsCharsetIntroducer)
    // gets every name quoted.
    CDumpOrder(IDumpSteps& steps, SDumpSettings& dump, bool lockTables, bool unknownEntriesFirst);
    ~CDumpOrder() override;
    CDumpOrder(const CDumpOrder&) = delete;
    CDumpOrder& operator=(const CDumpOrder&) = delete;

    void OneStream(const std::vector<SDatabaseInfo>& databases);
    void StreamPerDatabase(const std::vector<SDatabaseInfo>& databases);
    void StreamPerObject(const std::vector<SDatabaseInfo>& databases);

    // For tests: called right before the rows of each table are read, with its database and name.
    static void
    SetBeforeRowsHook(std::function<void(const std::string& database, const std::string& table)> hook);

private:
    // Each chosen database the run selects, in list order, until the dump ends.
    void ForEachDatabase(const std::vector<SDatabaseInfo>& databases,
                         const std::function<void(const SDatabaseInfo&)>& sections);
    // The run selects the database (first: its sections follow; else its views or events); false
    // when it gets none. The settings then write it.
    bool EnterDatabase(const SDatabaseInfo& database, bool first);
    // IDumpWalk, for the views, sequences' states, deferred tables and events that come after every
    // database's sections.
    bool MustEnd() override;
    bool EnterAgain(const SDatabaseInfo& database, bool inStream, bool withShortcuts) override;
    bool BeginObjectStream(const std::string& object, const char* suffix) override;
    // Each name, in order, until the dump ends.
    template <typename Name, typename Steps>
    void ForEachName(const std::vector<Name>& names, const Steps& steps);

    // A stream with its header; false when the run has none for it.
    bool BeginStream(const std::string& database, const std::string& object, const char* suffix);
    // The footer when the stream is whole, and its end.
    void EndStream(bool complete) override;

    // The sections of a selected database in one stream but its views and events; whether its
    // views and events may follow (the target took its sections).
    bool DatabaseSections(const SDatabaseInfo& database);
    // The streams of a selected database's objects but its views and events; whether they may
    // follow.
    bool ObjectStreams(const SDatabaseInfo& database);

    // The character-set rule at database level.
    void DatabaseCharset();
    void ReportUnknownEntries(const SDatabaseInfo& database);
    bool LockTables(const SDatabaseInfo& database);
    // The tablespaces of the databases with their log line, when switched on and reached.
    void Tablespaces(const std::vector<std::string>& databases);
    void TablespaceStep(const std::vector<std::string>& databases);
    // The CREATE DATABASE step when switched on; whether it ran and succeeded.
    bool CreateDatabase();
    // Tables and view stand-ins of the database, in list order.
    void Entries(const SDatabaseInfo& database);
    // The stream of a table of the current database, with its CREATE DATABASE step and TableSteps.
    void TableStream(const std::string& table);
    // Structure, rows and triggers of a table; false when the structure or the rows step failed.
    bool TableSteps(const std::string& table);
    // Functions, procedures and, when either is switched on and the source has them, packages
    // (Packages), each in a stream of its own when ownStreams.
    void Routines(bool ownStreams);
    // The database's packages (DumpPackages) in a step of their own, when it has any; each is named
    // in a warning line (PackageLeftOutWarning) instead when the destination has no packages.
    void Packages(bool ownStream);
    // Whether the events are dumped (EVENTS, and the versions reach them).
    bool EventsWanted() const;
    // The events, in a stream of their own when ownStream.
    void Events(bool ownStream);
    // Announces a step of the database's routines or events and runs its writer, unless the account
    // may not see the routines of the kind.
    void RoutineStep(EDumpStep step, const char* suffix, bool (*writer)(const SDumpSettings&),
                     bool ownStream);

    // Announces the step and runs the writer.
    bool Step(EDumpStep step, const std::string& name, const std::function<bool()>& write) override;
    // Runs the writer as the run wants it, with the writer's own error line.
    bool RunWriter(const std::function<bool()>& write);
    // Whether the source account may see every object of the step's kind (of the table, for
    // triggers) in the current database; the account's grants are read once per database.
    bool Visible(EDumpStep step, const std::string& table);

    IDumpSteps& m_steps;
    SDumpSettings& m_dump;
    const bool m_lockTables;
    const bool m_unknownEntriesFirst;
    std::string m_failure;                    // a writer's own error line (SDumpSettings::failure)
    const SDatabaseInfo* m_current = nullptr; // the database the run selected last
    std::optional<CAccountGrants> m_grants;   // of the current database, once a step asked
    CDumpShortcuts m_shortcuts;               // of the current database
    DumpedDatabases m_dumped;                 // the databases the walk writes, in its order
    SequenceOrder m_sequences;
    MergeTableOrder m_mergeTables;
    ViewOrder m_views;
    CServerWords m_words; // of the source
};

template <typename Name, typename Steps>
void CDumpOrder::ForEachName(const std::vector<Name>& names, const Steps& steps) {
    for (const Name& name : names) {
        if (m_steps.MustEnd())
            break;
        steps(name);
    }
}

// The warning line of a package of the database that the destination cannot take.
std::string PackageLeftOutWarning(const std::string& database, const std::string& package);
