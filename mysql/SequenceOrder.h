#pragma once
// The sequences in the walk of the dump order (CDumpOrder). A table's column default may call a
// sequence (NEXTVAL), and CREATE TABLE fails while that sequence does not exist: each database's
// sequences (CDumpShortcuts::IsSequence) come before its other tables and its view stand-ins, in
// every shape of the walk (InCreateOrder). A default that calls a sequence advances it past the
// state its rows step wrote: when the rows are dumped, the states of the chosen sequences come again
// (DumpSequenceState) after the rows of every table and routine of the walk, before the views (in a
// stream per database, after those of its own database; in a stream per object, in a stream of each
// database's own, "_sequences.sql"). A default that calls a sequence of a database the walk writes
// later, or one it does not write, cannot be replayed in the order written: it is named in a warning
// line before the table's database is written.

#include "model/SDatabaseInfo.h"
#include "mysql/CDumpShortcuts.h"
#include "mysql/DumpedDatabases.h"
#include "mysql/IDumpWalk.h"
#include "mysql/IRunLog.h"
#include "mysql/SDumpSettings.h"

#include <string>
#include <utility>
#include <vector>

// Where the walk writes a sequence that a column default of a table of a database it writes calls.
enum class ESequenceCall {
    kBefore,     // before the table: its database's sequences come first, an earlier database's before
    kLater,      // with a database the walk writes after the table's
    kNotWritten, // nowhere: the sequence is not chosen, or its database is not written
};
ESequenceCall SequenceCallOrder(const DumpedDatabases& dumped, const std::string& database,
                                const SObjectName& sequence);

class SequenceOrder {
public:
    SequenceOrder(IDumpWalk& walk, IRunLog& log, const SDumpSettings& dump);

    // A warning line for each sequence that a column default of a chosen table of the database calls
    // (CDumpShortcuts::SequencesCalledBy) and that the walk writes later or not at all
    // (SequenceCallOrder); none for a database it does not write.
    void WarnOfCallsOutOfOrder(const SDatabaseInfo& database, const CDumpShortcuts& shortcuts,
                               const DumpedDatabases& dumped);
    // Notes the chosen sequences of the database (the current one, in list order) for WriteStates,
    // when the rows are dumped.
    void Note(const SDatabaseInfo& database, const CDumpShortcuts& shortcuts);
    // The late state of each noted sequence, each database entered again (IDumpWalk::EnterAgain with
    // inStream), in a stream of its own per database ("_sequences.sql") when ownStreams; the notes
    // are cleared.
    void WriteStates(bool inStream, bool ownStreams);

private:
    IDumpWalk& m_walk;
    IRunLog& m_log;
    const SDumpSettings& m_dump;
    // The databases whose sequences' states are still to come, with those sequences.
    std::vector<std::pair<const SDatabaseInfo*, std::vector<std::string>>> m_noted;
};

// The warning line of a chosen table of the database whose column default calls a sequence of a
// database dumped after it.
std::string SequenceOfLaterDatabaseWarning(const std::string& database, const std::string& table,
                                           const SObjectName& sequence);

// The warning line of a chosen table of the database whose column default calls a sequence that
// the run does not dump.
std::string SequenceNotInBackupWarning(const std::string& database, const std::string& table,
                                       const SObjectName& sequence);
