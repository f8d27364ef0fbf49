// The three shapes of the walk of the dump order (one stream, a stream per database, a stream per
// object) and how the walk enters each database.

#include "mysql/CDumpOrder.h"

#include "mysql/DumpChosenEntries.h"
#include "mysql/SystemSchemas.h"

CDumpOrder::CDumpOrder(IDumpSteps& steps, SDumpSettings& dump, bool lockTables, bool unknownEntriesFirst)
    : m_steps(steps), m_dump(dump), m_lockTables(lockTables), m_unknownEntriesFirst(unknownEntriesFirst),
      m_sequences(*this, steps, dump), m_mergeTables(*this, steps, dump), m_views(*this, steps, dump) {
    m_words = CServerWords::Read(*m_dump.source);
    m_dump.words = &m_words;
    // A name spelled like the introducer of a character set that the names are not checked against
    // could stand bare and read as a literal's start: every name is quoted.
    if (m_words.HasUnknownIntroducer())
        m_dump.quote = 1;
}

CDumpOrder::~CDumpOrder() {
    m_dump.shortcuts = nullptr;
    m_dump.words = nullptr;
}

void CDumpOrder::OneStream(const std::vector<SDatabaseInfo>& databases) {
    if (!BeginStream("", "", ""))
        return;
    m_mergeTables.DeferOutOfOrder();
    std::vector<std::string> names;
    for (const SDatabaseInfo& database : databases)
        if (IsDumped(database))
            names.push_back(database.DATABASE);
    Tablespaces(names);
    std::vector<const SDatabaseInfo*> entered;
    ForEachDatabase(databases, [&](const SDatabaseInfo& database) {
        if (DatabaseSections(database))
            entered.push_back(&database);
    });
    m_mergeTables.WriteDeferred(true, [this](const std::string& table) { TableSteps(table); });
    // A table's default may call a sequence of another database: the states after every table.
    m_sequences.WriteStates(true, false);
    // A view may read the tables, views and functions of every database of the stream: the views
    // come after all of them, each after the views it uses; the events, which may run at once,
    // after every view.
    m_views.WriteDefinitions(entered);
    if (EventsWanted())
        for (const SDatabaseInfo* database : entered)
            if (!m_steps.MustEnd() && EnterAgain(*database, true, false))
                Events(false);
    m_dump.shortcuts = nullptr;
    EndStream(true);
}

void CDumpOrder::StreamPerDatabase(const std::vector<SDatabaseInfo>& databases) {
    m_views.WarnOfViewsReadingLaterFiles(databases);
    ForEachDatabase(databases, [this](const SDatabaseInfo& database) {
        if (!BeginStream(database.DATABASE, "", ""))
            return;
        Tablespaces({database.DATABASE});
        if (!m_steps.MustEnd() && DatabaseSections(database)) {
            m_sequences.WriteStates(true, false);
            m_views.WriteDefinitions({&database});
            if (EventsWanted())
                Events(false);
        }
        EndStream(true);
    });
}

void CDumpOrder::StreamPerObject(const std::vector<SDatabaseInfo>& databases) {
    m_mergeTables.DeferOutOfOrder();
    std::vector<const SDatabaseInfo*> entered;
    ForEachDatabase(databases, [&](const SDatabaseInfo& database) {
        if (ObjectStreams(database))
            entered.push_back(&database);
    });
    m_mergeTables.WriteDeferred(false, [this](const std::string& table) { TableStream(table); });
    // A table's default may call a sequence of another database: the states after every table.
    m_sequences.WriteStates(false, true);
    // The views' streams after those of every table and routine, each after the streams of the
    // views it uses: replayed in the order written, every view is created on what exists. The
    // events' streams come last.
    m_views.WriteStreams(entered);
    if (EventsWanted())
        for (const SDatabaseInfo* database : entered)
            if (!m_steps.MustEnd() && EnterAgain(*database, false, false))
                Events(true);
    m_dump.shortcuts = nullptr;
}

void CDumpOrder::ForEachDatabase(const std::vector<SDatabaseInfo>& databases,
                                 const std::function<void(const SDatabaseInfo&)>& sections) {
    m_dumped = DumpedDatabases(databases);
    for (const SDatabaseInfo& database : databases) {
        if (m_steps.MustEnd())
            break;
        if (IsChosen(database.SELECTED) && !IsDumped(database)) {
            m_steps.LogWarning(UndumpableSchemaWarning(database.DATABASE));
            continue;
        }
        if (!IsChosen(database.SELECTED) || !EnterDatabase(database, true))
            continue;
        m_sequences.WarnOfCallsOutOfOrder(database, m_shortcuts, m_dumped);
        m_mergeTables.Plan(database, m_shortcuts, m_dumped);
        sections(database);
    }
    m_dump.shortcuts = nullptr;
}

bool CDumpOrder::EnterDatabase(const SDatabaseInfo& database, bool first) {
    std::string target = database.DATABASE;
    if (!m_steps.SelectDatabase(database, target))
        return false;
    m_current = &database;
    m_dump.database = database.DATABASE;
    m_dump.targetDatabase = target;
    m_grants.reset();
    // The views that come later need none of the shortcuts.
    m_shortcuts = first ? CDumpShortcuts::Read(*m_dump.source, database.DATABASE) : CDumpShortcuts();
    m_dump.shortcuts = &m_shortcuts;
    return true;
}

bool CDumpOrder::MustEnd() {
    return m_steps.MustEnd();
}

bool CDumpOrder::EnterAgain(const SDatabaseInfo& database, bool inStream, bool withShortcuts) {
    if (&database == m_current)
        return true;
    if (!EnterDatabase(database, withShortcuts))
        return false;
    return !inStream || m_steps.EnterTarget(m_dump.targetDatabase, CreateDatabase());
}
