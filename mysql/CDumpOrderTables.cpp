// The steps of one table in the walk of the dump order: its structure, its rows and its triggers, in
// the stream of the walk or in a stream of its own.

#include "mysql/CDumpOrder.h"

#include "mysql/DumpLayout.h"
#include "mysql/DumpTableRows.h"
#include "mysql/DumpTableStructure.h"
#include "mysql/DumpTriggers.h"
#include "mysql/SystemSchemas.h"
#include "platform/TestHook.h"

namespace {

platform::TestHook<const std::string&, const std::string&> g_beforeRowsHook;

} // namespace

void CDumpOrder::TableStream(const std::string& table) {
    if (BeginObjectStream(table, ""))
        EndStream(TableSteps(table));
}

bool CDumpOrder::TableSteps(const std::string& table) {
    const SBackupOptions& options = m_dump.options;
    if (options.STRUCTURE == 1 && (!Step(EDumpStep::kTableStructure, table, [&] {
            return DumpTableStructure(m_dump, table);
        }) || m_steps.MustEnd()))
        return false;
    // The server's log tables take no LOCK TABLES, and their rows are the server's own; a table
    // whose rows live elsewhere gives them back through the tables it reads.
    if (options.RECORDS == 1 && !IsServerLogTable(m_dump.database, table) &&
        !m_shortcuts.HoldsRowsElsewhere(table)) {
        g_beforeRowsHook.Run(m_dump.database, table);
        if (!Step(EDumpStep::kTableRows, table, [&] { return DumpTableRows(m_dump, table); })) {
            // A refused INSERT leaves the table's closing statements unrun: without this the
            // destination would stay in LOCK TABLES and refuse everything that follows.
            if (m_dump.destination)
                m_dump.destination->Query("UNLOCK TABLES");
            return false;
        }
        if (m_steps.MustEnd())
            return false;
    }
    if (options.TRIGGERS == 1 && m_dump.Reaches(kDumpVersionTriggersAndRoutines)) {
        if (Visible(EDumpStep::kTriggers, table)) {
            Step(EDumpStep::kTriggers, table, [&] { return DumpTriggers(m_dump, table); });
        } else {
            m_steps.Announce(EDumpStep::kTriggers, table);
            m_steps.UnreadableKind(EDumpStep::kTriggers, m_dump.database);
        }
    }
    return true;
}

void CDumpOrder::SetBeforeRowsHook(std::function<void(const std::string&, const std::string&)> hook) {
    g_beforeRowsHook.Set(std::move(hook));
}
