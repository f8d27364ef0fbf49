#include "engine/copy/CDatabaseCopy.h"

#include "engine/RefreshNewlyCreatedItems.h"
#include "engine/copy/CopyRunList.h"
#include "engine/copy/CopyTargetName.h"
#include "model/TaskCodes.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpCharset.h"
#include "mysql/DumpDatabase.h"
#include "mysql/DumpEvents.h"
#include "mysql/DumpHeader.h"
#include "mysql/DumpLayout.h"
#include "mysql/DumpRoutines.h"
#include "mysql/DumpTableRows.h"
#include "mysql/DumpTableStructure.h"
#include "mysql/DumpTablespaces.h"
#include "mysql/DumpTriggers.h"
#include "mysql/DumpViews.h"
#include "mysql/FirstValue.h"
#include "mysql/ListTablesAndViews.h"
#include "mysql/TextUtil.h"

#include <mysql.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>

namespace {

// A name for a user lock that no other session uses.
std::string UniqueLockName() {
    std::random_device random;
    std::string name = "dorvane_copy_";
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", random());
        name += part;
    }
    return name;
}

void KeepReconnectionOff(CMySQLConnection& connection) {
    my_bool reconnect = 0;
    mysql_optionsv(connection.Handle(), MYSQL_OPT_RECONNECT, &reconnect);
}

} // namespace

CDatabaseCopy::CDatabaseCopy(CTaskItem& task, const SCopyForm& form, const SIniSettings& tuning,
                             const platform::DateTime& runTime, CCopyConnections& connections)
    : m_task(task), m_form(form), m_texts(*form.texts), m_tuning(tuning), m_runTime(runTime),
      m_connections(connections), m_source(connections.Connection(CCopyConnections::kSource)),
      m_destination(connections.Connection(CCopyConnections::kDestination)) {}

void CDatabaseCopy::Run() {
    m_taskName = m_task.GetTaskName();
    m_sourceServer = m_task.GetSourceMySQLServer();
    m_destServer = m_task.GetDestMySQLServer();
    m_options = m_task.GetBackupOptions();
    m_databases = m_task.GetBackupDatabases();
    m_buffer = m_task.GetBufferOptions();
    if (!CheckQueue() || !Connect(CCopyConnections::kSource, m_sourceServer, "source"))
        return;
    Log(LogType::Information, m_form.selected);
    PrepareSource();
    if (!Stopping() && Connect(CCopyConnections::kDestination, m_destServer, "destination")) {
        PrepareDestination();
        CopyWithConnections();
        m_connections.Close(CCopyConnections::kDestination);
    }
    m_connections.Close(CCopyConnections::kSource);
}

bool CDatabaseCopy::CheckQueue() {
    if (!m_databases.ARRAY_DATABASES_INFO.empty() || m_options.NEWLY_CREATED_DATABASES == 1)
        return true;
    Log(LogType::Error, "There are not any databases in the backup queue!");
    m_bFailed = true;
    return false;
}

bool CDatabaseCopy::Connect(CCopyConnections::ERole role, const SMySQLServer& server, const char* which) {
    Log(LogType::Information,
        std::string("Connecting to the ") + which + " MySQL server (" + server.SERVER + ")... ");
    CMySQLConnection& connection = m_connections.Connection(role);
    if (!m_connections.Connect(role, server)) {
        Log(LogType::Error, "Failed to connect to the MySQL server!  Error NO. " +
                                std::to_string(connection.Errno()) + "  " + connection.Error());
        m_bFailed = true;
        return false;
    }
    Log(LogType::Information,
        "Successfully connected to the MySQL server!  MySQL version: " + connection.ServerInfo());
    KeepReconnectionOff(connection);
    return true;
}

void CDatabaseCopy::PrepareSource() {
    m_sourceVersion = m_source.ServerVersion();
    m_sourceVersionText = m_source.ServerInfo();
    // The statements never reach a text, so names are always quoted, whatever QUOTE_NAMES says.
    m_quote = 1;
    if (m_sourceVersion < kDumpVersionCharacterSets) {
        m_options.ADD_SET_NAMES = 0;
        m_binary = 0;
    }
    m_source.Query("/*!40103 SET TIME_ZONE='+00:00' */");
    if (m_options.SET_NAMES == 1)
        m_serverCharset = DetectCharset(m_source, 0, m_sourceVersion, m_sourceServer.CHAR_SET);
    SetDumpNames(m_source);
    RefreshNewlyCreatedItems(m_source, m_runList, m_options, m_databases);
    LeaveOutDiscoveredSystemSchemas(m_runList, m_databases.ARRAY_DATABASES_INFO.size());
    if (m_options.FLUSH_LOGS == 1)
        mysql_refresh(m_source.Handle(), REFRESH_LOG);
}

void CDatabaseCopy::PrepareDestination() {
    m_destVersion = m_destination.ServerVersion();
    if (m_destVersion < kDumpVersionCharacterSets) {
        m_options.ADD_SET_NAMES = 0;
        m_binary = 0;
    }
    m_bSameServer = ReachSameServer();
    if (m_options.FLUSH_TABLES == 1)
        LockSourceServer();
}

bool CDatabaseCopy::ReachSameServer() {
    const std::string name = UniqueLockName();
    if (FirstValue(m_source, "SELECT GET_LOCK('" + name + "', 0)") != "1")
        return false;
    const bool same = FirstValue(m_destination, "SELECT IS_USED_LOCK('" + name + "')").has_value();
    FirstValue(m_source, "SELECT RELEASE_LOCK('" + name + "')");
    return same;
}

void CDatabaseCopy::LockSourceServer() {
    m_source.Query("FLUSH TABLES");
    if (m_bSameServer) {
        // The whole server locked would hold up the copy's own writes for good.
        Log(LogType::Warning,
            "The destination is the source server itself: the tables of each database are locked for "
            "reading instead of the whole server.");
        return;
    }
    m_bGlobalLock = m_source.Query("FLUSH TABLES WITH READ LOCK");
}

void CDatabaseCopy::CopyWithConnections() {
    if (!DumpHeader(&m_destination, nullptr, m_sourceServer, m_sourceVersionText, m_lineEnd, m_runTime,
                    m_quote, 1, m_options, m_serverCharset, m_task))
        m_bFailed = true;
    if (m_options.TABLESPACES == 1 && m_sourceVersion >= kDumpVersionEventsAndTablespaces &&
        m_destVersion >= kDumpVersionEventsAndTablespaces)
        Tablespaces();
    CopyDatabases();
    if (Stopping())
        return;
    if (!DumpFooter(&m_destination, nullptr, m_lineEnd, m_quote, 1, m_options, m_task))
        m_bFailed = true;
    if (m_bGlobalLock)
        UnlockTables(m_source);
}

void CDatabaseCopy::Tablespaces() {
    Log(LogType::Information, m_texts.tablespaces);
    std::vector<std::string> names;
    for (const SDatabaseInfo& database : m_runList)
        if (database.SELECTED != 0)
            names.push_back(database.DATABASE);
    if (names.empty() ||
        DumpTablespacesOfDatabases(m_source, &m_destination, nullptr, names, m_lineEnd, m_task)) {
        Log(LogType::Information, "Succeeded!");
    } else if (m_source.Errno() != 0) {
        // The source could not tell its tablespaces: logged, the copy goes on.
        Log(LogType::Error, ReplaceAll(m_texts.tablespacesFailed, "%s", m_source.Error()));
    } else {
        Result(0); // the destination refused a statement
    }
}

void CDatabaseCopy::CopyDatabases() {
    if (!m_form.bEveryDatabase) {
        // Only the first database is copied; a list left empty by discovery copies nothing.
        if (!m_runList.empty() && m_runList.front().SELECTED != 0)
            CopyDatabase(m_runList.front(),
                         ExpandTargetDatabaseName(m_options.DEST_DATABASE, m_options.NEW_DEST_DATABASE == 1,
                                                  m_taskName, m_sourceServer.SERVER,
                                                  m_runList.front().DATABASE, m_runTime));
        return;
    }
    for (const SDatabaseInfo& database : m_runList) {
        if (Stopping())
            return;
        if (database.SELECTED != 0)
            CopyDatabase(database, database.DATABASE);
    }
}

void CDatabaseCopy::CopyDatabase(const SDatabaseInfo& database, const std::string& target) {
    LogObject(m_texts.database, database.DATABASE);
    if (!m_source.SelectDb(database.DATABASE)) {
        Log(LogType::Error, "Failed to use database " + database.DATABASE);
        m_bFailed = true;
        return;
    }
    if (m_bSameServer && IsCopyOntoItself(database.DATABASE, target)) {
        Log(LogType::Error, "Failed! The destination database is the source database itself.");
        m_bFailed = true;
        return;
    }
    m_databaseCharset = "utf8";
    if (m_options.SET_NAMES == 1)
        m_databaseCharset = DetectCharset(m_source, 1, m_sourceVersion, m_sourceServer.CHAR_SET);
    const bool lock = m_options.LOCK_TABLES == 1 || (m_options.FLUSH_TABLES == 1 && m_bSameServer);
    const bool locked = lock && LockTablesForRead(m_source, database.DATABASE, database.TABLES,
                                                  m_sourceVersion, m_quote) == 1;

    bool inTarget = false;
    if (m_options.ADD_CREATE_DATABASE == 1) {
        Log(LogType::Information, m_texts.createDatabase);
        inTarget = Result(DumpCreateDatabase(m_source, &m_destination, nullptr, database.DATABASE, m_lineEnd,
                                             m_quote, target, m_task));
    }
    // Nothing is written unless the target is the destination's current database: without it the
    // statements would fail, or act on the database copied before.
    if (!inTarget)
        inTarget = m_destination.SelectDb(target);
    if (inTarget) {
        CopyTables(database, target);
    } else {
        Log(LogType::Error, "Failed to use database " + target);
        m_bFailed = true;
    }
    if (locked)
        UnlockTables(m_source);
    if (inTarget)
        CopyRoutines(database.DATABASE, target);
}

bool CDatabaseCopy::IsCopyOntoItself(const std::string& database, const std::string& target) {
    if (FirstValue(m_destination, "SELECT @@lower_case_table_names").value_or("0") != "0")
        return ToLower(database) == ToLower(target);
    return database == target;
}

void CDatabaseCopy::CopyTables(const SDatabaseInfo& database, const std::string& target) {
    const bool triggers = m_options.TRIGGERS == 1 && m_sourceVersion >= kDumpVersionTriggersAndRoutines &&
                          m_destVersion >= kDumpVersionTriggersAndRoutines;
    const std::string& name = database.DATABASE;
    bool views = false;
    for (const STableInfo& table : database.TABLES) {
        if (Stopping())
            return;
        if (table.SELECTED == 0)
            continue;
        if (table.TABLE_TYPE == 0) {
            Log(LogType::Error, UnknownEntryError(table.TABLE_NAME));
            m_bFailed = true;
        } else if (table.TABLE_TYPE == 1) {
            if (m_options.STRUCTURE == 1) {
                LogObject(m_texts.tableStructure, table.TABLE_NAME);
                if (!Result(DumpTableStructure(m_source, &m_destination, nullptr, name, table.TABLE_NAME,
                                               m_options, m_lineEnd, m_quote, m_binary, m_databaseCharset,
                                               target, m_task)))
                    continue;
            }
            if (m_options.RECORDS == 1) {
                LogObject(m_texts.tableRows, table.TABLE_NAME);
                if (!Result(DumpTableRows(m_source, &m_destination, nullptr, name, table.TABLE_NAME,
                                          m_lineEnd, m_quote, m_options, m_buffer, m_tuning, target,
                                          m_task))) {
                    // A refused INSERT leaves the table's closing statements unrun: without this the
                    // destination would stay in LOCK TABLES and refuse everything that follows.
                    m_destination.Query("UNLOCK TABLES");
                    continue;
                }
            }
            if (triggers) {
                LogObject(m_texts.triggers, table.TABLE_NAME);
                Result(DumpTriggers(m_source, &m_destination, nullptr, name, table.TABLE_NAME, m_lineEnd,
                                    m_quote, m_options, m_binary, m_databaseCharset, target, m_task));
            }
        } else if (table.TABLE_TYPE == 2) {
            views = true;
            LogObject(m_texts.viewStandIn, table.TABLE_NAME);
            Result(DumpViewStandIn(m_source, &m_destination, nullptr, name, table.TABLE_NAME, m_lineEnd,
                                   m_quote, m_options, m_binary, m_databaseCharset, target, m_task));
        }
    }
    if (!views)
        return;
    for (const STableInfo& table : database.TABLES) {
        if (Stopping())
            return;
        if (table.SELECTED == 0 || table.TABLE_TYPE != 2)
            continue;
        LogObject(m_texts.view, table.TABLE_NAME);
        Result(DumpViewStructure(m_source, &m_destination, nullptr, name, table.TABLE_NAME, m_lineEnd,
                                 m_quote, m_options, m_binary, m_databaseCharset, target, m_task));
    }
}

void CDatabaseCopy::CopyRoutines(const std::string& database, const std::string& target) {
    const bool routines = m_sourceVersion >= kDumpVersionTriggersAndRoutines &&
                          m_destVersion >= kDumpVersionTriggersAndRoutines;
    const bool events = m_sourceVersion >= kDumpVersionEventsAndTablespaces &&
                        m_destVersion >= kDumpVersionEventsAndTablespaces;
    using Writer =
        int (*)(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&, const std::string&, int,
                const SBackupOptions&, int, const std::string&, const std::string&, CTaskItem&);
    const struct {
        bool on;
        const char* line;
        Writer writer;
    } steps[] = {
        {m_options.FUNCTIONS == 1 && routines, m_texts.functions, &DumpFunctions},
        {m_options.PROCEDURES == 1 && routines, m_texts.procedures, &DumpProcedures},
        {m_options.EVENTS == 1 && events, m_texts.events, &DumpEvents},
    };
    for (const auto& step : steps) {
        if (!step.on || Stopping())
            continue;
        Log(LogType::Information, step.line);
        Result(step.writer(m_source, &m_destination, nullptr, database, m_lineEnd, m_quote, m_options,
                           m_binary, m_databaseCharset, target, m_task));
    }
}

bool CDatabaseCopy::Result(int ok) {
    if (ok) {
        Log(LogType::Information, "Succeeded!");
        return true;
    }
    Log(LogType::Error, "Failed!");
    m_bFailed = true;
    return false;
}
