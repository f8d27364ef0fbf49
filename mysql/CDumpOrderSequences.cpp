// The sequences in the walk of the dump order: the defaults that call one the walk writes later or
// not at all, named in warning lines, and the sequences' states after the rows of every table.

#include "mysql/CDumpOrder.h"

#include "mysql/DumpChosenEntries.h"
#include "mysql/DumpSequenceState.h"

#include <algorithm>

// Only a database listed in m_dumpedDatabases is checked. A called sequence missing from
// m_dumpedTables gives the not-in-backup warning. One whose database is listed after this one
// gives the later-database warning: with a then b dumped, a.t calling b.s warns, while a.t calling
// a.s, or a sequence of an earlier database, does not.
void CDumpOrder::WarnOfSequencesOutOfOrder(const SDatabaseInfo& database) {
    const auto own = std::find(m_dumpedDatabases.begin(), m_dumpedDatabases.end(), database.DATABASE);
    if (own == m_dumpedDatabases.end())
        return;
    for (const std::string& table : ChosenEntries(database, TableType::Table))
        for (const SObjectName& sequence : m_shortcuts.SequencesCalledBy(table))
            if (m_dumpedTables.count(sequence) == 0)
                m_steps.LogWarning(SequenceNotInBackupWarning(database.DATABASE, table, sequence));
            else if (std::find(own + 1, m_dumpedDatabases.end(), sequence.database) !=
                     m_dumpedDatabases.end())
                m_steps.LogWarning(SequenceOfLaterDatabaseWarning(database.DATABASE, table, sequence));
}

// Sequence states are noted only when rows are dumped, and a database with no sequences is left
// out. m_noted keeps a pointer to the caller's record, so that record must outlive SequenceStates.
void CDumpOrder::NoteSequences(const SDatabaseInfo& database) {
    if (m_dump.options.RECORDS != 1)
        return;
    std::vector<std::string> sequences;
    for (const std::string& table : ChosenTables(database, false))
        if (m_shortcuts.IsSequence(table))
            sequences.push_back(table);
    if (!sequences.empty())
        m_noted.push_back({&database, std::move(sequences)});
}

// Writes each noted database's sequence states, either in the walk's stream or, with ownStreams,
// in a <database>_sequences.sql stream of its own that also gets the CREATE DATABASE.
void CDumpOrder::SequenceStates(bool inStream, bool ownStreams) {
    for (const auto& [database, sequences] : m_noted) {
        if (m_steps.MustEnd() || !EnterAgain(*database, inStream))
            continue;
        if (ownStreams) {
            if (!BeginStream(database->DATABASE, "", "_sequences.sql"))
                continue;
            CreateDatabase();
        }
        bool complete = true;
        ForEachName(sequences, [&](const std::string& sequence) {
            // Step runs before the &&, so every sequence is still written after one fails;
            // complete then stays false and the stream is not marked whole.
            complete = Step(EDumpStep::kSequenceState, sequence,
                            [&] { return DumpSequenceState(m_dump, sequence); }) &&
                       complete;
        });
        if (ownStreams)
            EndStream(complete && !m_steps.MustEnd());
    }
    // Cleared whatever was written, so databases skipped because the run must end are not written
    // later.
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
