// The sections of a database the walk of the dump order entered: its CREATE DATABASE, the tablespaces,
// the lock, its tables and view stand-ins in the order they are created, in the stream of the walk or
// in a stream per object.

#include "mysql/CDumpOrder.h"

#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpChosenEntries.h"
#include "mysql/DumpDatabase.h"
#include "mysql/DumpLayout.h"
#include "mysql/DumpTablespaces.h"
#include "mysql/SystemSchemas.h"

bool CDumpOrder::DatabaseSections(const SDatabaseInfo& database) {
    DatabaseCharset();
    if (m_unknownEntriesFirst)
        ReportUnknownEntries(database);
    const bool inTarget = m_steps.EnterTarget(m_dump.targetDatabase, CreateDatabase());
    // The log tables take no lock, and a session that holds locks may not show them: before it.
    if (inTarget)
        ForEachName(ChosenTables(database, true), [this](const std::string& table) { TableSteps(table); });
    const bool locked = LockTables(database);
    if (inTarget) {
        Entries(database);
        m_sequences.Note(database, m_shortcuts);
    }
    if (locked)
        UnlockTables(*m_dump.source);
    if (!inTarget)
        return false;
    Routines(false);
    return true;
}

bool CDumpOrder::ObjectStreams(const SDatabaseInfo& database) {
    const std::string& name = database.DATABASE;
    if (m_dump.options.TABLESPACES == 1 && m_dump.Reaches(kDumpVersionEventsAndTablespaces)) {
        m_steps.Announce(EDumpStep::kTablespaces, "");
        if (!BeginStream(name, "", "_tablespaces.sql"))
            return false;
        TablespaceStep({name});
        EndStream(true);
    }

    DatabaseCharset();
    ReportUnknownEntries(database);
    const auto tableStream = [this](const std::string& table) {
        if (!m_mergeTables.Deferred(m_current, table))
            TableStream(table);
    };
    // The log tables take no lock, and a session that holds locks may not show them: before it.
    ForEachName(ChosenTables(database, true), tableStream);
    const bool locked = LockTables(database);
    ForEachName(InCreateOrder(ChosenTables(database, false), m_shortcuts,
                              [](const std::string& table) -> const std::string& { return table; }),
                tableStream);
    m_sequences.Note(database, m_shortcuts);
    if (locked)
        UnlockTables(*m_dump.source);
    Routines(true);
    return true;
}

void CDumpOrder::DatabaseCharset() {
    // The writers read and write in the dump's character set whatever the rule detects
    // (DumpCharset.h); the rule still asks the source as it always has.
    if (m_dump.options.SET_NAMES == 1)
        DetectCharset(*m_dump.source, 1, m_dump.version, m_dump.server.CHAR_SET);
}

void CDumpOrder::ReportUnknownEntries(const SDatabaseInfo& database) {
    for (const std::string& name : ChosenEntries(database, TableType::Unknown))
        m_steps.UnknownEntry(name);
}

bool CDumpOrder::LockTables(const SDatabaseInfo& database) {
    return m_lockTables && LockTablesForRead(m_dump, database.TABLES);
}

void CDumpOrder::Tablespaces(const std::vector<std::string>& databases) {
    if (m_dump.options.TABLESPACES != 1 || !m_dump.Reaches(kDumpVersionEventsAndTablespaces) ||
        m_steps.MustEnd())
        return;
    m_steps.Announce(EDumpStep::kTablespaces, "");
    TablespaceStep(databases);
}

void CDumpOrder::TablespaceStep(const std::vector<std::string>& databases) {
    m_steps.TablespacesDone(databases.empty() || DumpTablespacesOfDatabases(m_dump, databases));
}

bool CDumpOrder::CreateDatabase() {
    if (m_dump.options.ADD_CREATE_DATABASE != 1 || m_steps.MustEnd())
        return false;
    return Step(EDumpStep::kCreateDatabase, "", [this] { return DumpCreateDatabase(m_dump); });
}

void CDumpOrder::Entries(const SDatabaseInfo& database) {
    // All stand-ins come before the first definition, so a view may use a view listed after it.
    std::vector<const STableInfo*> entries;
    for (const STableInfo& entry : database.TABLES)
        entries.push_back(&entry);
    for (const STableInfo* listed :
         InCreateOrder(std::move(entries), m_shortcuts,
                       [](const STableInfo* entry) -> const std::string& { return entry->TABLE_NAME; })) {
        const STableInfo& entry = *listed;
        if (m_steps.MustEnd())
            break;
        if (!IsChosen(entry.SELECTED))
            continue;
        if (entry.TABLE_TYPE == TableType::Table) {
            if (!IsServerLogTable(database.DATABASE, entry.TABLE_NAME) &&
                !m_mergeTables.Deferred(m_current, entry.TABLE_NAME))
                TableSteps(entry.TABLE_NAME);
        } else if (entry.TABLE_TYPE == TableType::View)
            m_views.StandIn(entry.TABLE_NAME);
        else if (entry.TABLE_TYPE == TableType::Unknown && !m_unknownEntriesFirst)
            m_steps.UnknownEntry(entry.TABLE_NAME);
    }
}
