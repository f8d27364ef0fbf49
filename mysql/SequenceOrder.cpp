/*
 * Decides, for each sequence that a column default of a chosen table calls, whether the walk
 * writes it before the table, with a later database or not at all, and logs a warning line for the
 * last two cases. It also collects each written database's chosen sequences and later writes their
 * states again through the walk. Note fills m_noted database by database and WriteStates drains
 * it, so every Note of a run must come before the WriteStates that should cover it.
 */
#include "mysql/SequenceOrder.h"

#include "mysql/DumpChosenEntries.h"
#include "mysql/DumpSequenceState.h"

ESequenceCall SequenceCallOrder(const DumpedDatabases& dumped, const std::string& database,
                                const SObjectName& sequence) {
    // Tested first: a sequence that is not written gives kNotWritten even when its database would
    // come later.
    if (!dumped.Writes(sequence))
        return ESequenceCall::kNotWritten;
    // Any written sequence of the table's own database or of an earlier one is kBefore. For
    // example, a table of A calling B.s, with B written after A, gives kLater.
    return dumped.WritesAfter(sequence.database, database) ? ESequenceCall::kLater : ESequenceCall::kBefore;
}

SequenceOrder::SequenceOrder(IDumpWalk& walk, IRunLog& log, const SDumpSettings& dump)
    : m_walk(walk), m_log(log), m_dump(dump) {}

void SequenceOrder::WarnOfCallsOutOfOrder(const SDatabaseInfo& database, const CDumpShortcuts& shortcuts,
                                          const DumpedDatabases& dumped) {
    // A database the walk does not write is not checked at all, so none of its calls are warned
    // of.
    if (!dumped.Writes(database.DATABASE))
        return;
    for (const std::string& table : ChosenEntries(database, TableType::Table))
        for (const SObjectName& sequence : shortcuts.SequencesCalledBy(table))
            switch (SequenceCallOrder(dumped, database.DATABASE, sequence)) {
            case ESequenceCall::kNotWritten:
                m_log.LogWarning(SequenceNotInBackupWarning(database.DATABASE, table, sequence));
                break;
            case ESequenceCall::kLater:
                m_log.LogWarning(SequenceOfLaterDatabaseWarning(database.DATABASE, table, sequence));
                break;
            case ESequenceCall::kBefore:
                break;
            }
}

void SequenceOrder::Note(const SDatabaseInfo& database, const CDumpShortcuts& shortcuts) {
    // With RECORDS other than 1 nothing is noted, so WriteStates has nothing to write.
    if (m_dump.options.RECORDS != 1)
        return;
    std::vector<std::string> sequences;
    for (const std::string& table : ChosenTables(database, false))
        if (shortcuts.IsSequence(table))
            sequences.push_back(table);
    // Only the address of the database is kept, so that SDatabaseInfo must stay alive until
    // WriteStates runs. A database without chosen sequences is neither entered again nor given a
    // stream.
    if (!sequences.empty())
        m_noted.push_back({&database, std::move(sequences)});
}

void SequenceOrder::WriteStates(bool inStream, bool ownStreams) {
    for (const auto& [database, sequences] : m_noted) {
        // Continue, not break: once the walk must end, each remaining entry is skipped the same
        // way, and the notes are still cleared.
        if (m_walk.MustEnd() || !m_walk.EnterAgain(*database, inStream, false))
            continue;
        if (ownStreams && !m_walk.BeginObjectStream("", "_sequences.sql"))
            continue;
        bool complete = true;
        for (const std::string& sequence : sequences) {
            if (m_walk.MustEnd())
                break;
            // Step is evaluated before `&& complete`, so each sequence is still tried after one
            // fails, and complete stays false from the first failure.
            complete = m_walk.Step(EDumpStep::kSequenceState, sequence, [&] {
                return DumpSequenceState(m_dump, sequence);
            }) && complete;
        }
        if (ownStreams)
            m_walk.EndStream(complete && !m_walk.MustEnd());
    }
    // Cleared even when databases were skipped, so a second call writes nothing.
    m_noted.clear();
}

std::string SequenceOfLaterDatabaseWarning(const std::string& database, const std::string& table,
                                           const SObjectName& sequence) {
    const std::string& later = sequence.database;
    return "The table " + database + "." + table + " calls the sequence " + later + "." + sequence.name +
           " in a column default, and the database " + later + " comes after " + database +
           " in this run: replayed in the order written, the table is created before the sequence and "
           "fails where " +
           later + "." + sequence.name + " does not exist yet (replay a dump of " + later + " first)";
}

std::string SequenceNotInBackupWarning(const std::string& database, const std::string& table,
                                       const SObjectName& sequence) {
    const std::string called = sequence.database + "." + sequence.name;
    return "The table " + database + "." + table + " calls the sequence " + called +
           " in a column default, and the sequence is not in this backup: replayed where " + called +
           " does not exist, the table is not created (replay a dump of " + called + " first)";
}
