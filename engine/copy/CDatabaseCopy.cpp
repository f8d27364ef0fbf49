/*
 * Drives one copy run from start to end. Run loads the task's inputs and connects and prepares the
 * source (UTC time zone, character set, run list). It then connects and prepares the destination
 * and lets CDumpOrder replay the list onto it, closing the destination before the source.
 * CDumpOrder calls back through the IDumpSteps overrides here, which log each step, decide
 * failures and watch for a stop or a lost connection. m_bFailed is only ever set to true, m_bLost
 * latches the first lost connection, and Announce precedes a step's Result so that its failure
 * line names the right object.
 */
#include "engine/copy/CDatabaseCopy.h"

#include "engine/DumpSettingsForRun.h"
#include "engine/RefreshNewlyCreatedItems.h"
#include "engine/RunStopLines.h"
#include "engine/copy/CopyRunList.h"
#include "engine/copy/CopyTargetName.h"
#include "model/ServerAddress.h"
#include "model/TaskCodes.h"
#include "mysql/CAccountGrants.h"
#include "mysql/CDumpOrder.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpCharset.h"
#include "mysql/DumpDatabase.h"
#include "mysql/FirstValue.h"
#include "mysql/ListTablesAndViews.h"
#include "mysql/LostConnection.h"
#include "mysql/MaxAllowedPacket.h"
#include "mysql/ReadingSession.h"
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
    // Four random 32-bit parts in hex make a name that no other session is likely to hold, which
    // the same-server test depends on.
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", random());
        name += part;
    }
    return name;
}

void KeepReconnectionOff(CMySQLConnection& connection) {
    // A silent reconnect would open a session without the time zone, character set and locks set
    // up here, so a dropped session must show up as a lost connection instead.
    my_bool reconnect = 0;
    mysql_optionsv(connection.Handle(), MYSQL_OPT_RECONNECT, &reconnect);
}

// Whether the connection is gone: its last error says so, or (ask) a statement sent now fails so.
bool IsGone(CMySQLConnection& connection, bool ask) {
    if (IsLostConnectionError(connection.Errno()))
        return true;
    // DO 0 does nothing on the server; it only checks whether the session still answers, and it is
    // sent only when ask is set.
    return ask && !connection.Query("DO 0") && IsLostConnectionError(connection.Errno());
}

} // namespace

CDatabaseCopy::CDatabaseCopy(CTaskItem& task, const SCopyForm& form, const SIniSettings& tuning,
                             const platform::DateTime& runTime, CCopyConnections& connections)
    : m_task(task), m_form(form), m_texts(*form.texts), m_connections(connections),
      m_source(connections.Connection(CCopyConnections::kSource)),
      m_destination(connections.Connection(CCopyConnections::kDestination)), m_keptSource(m_source) {
    m_run.tuning = tuning;
    m_run.runTime = runTime;
}

void CDatabaseCopy::Run() {
    // m_options refers to m_run.options, so the options must be loaded before CheckQueue and the
    // preparation steps read them.
    m_taskName = m_task.GetTaskName();
    m_run.server = m_task.GetSourceMySQLServer();
    m_destServer = m_task.GetDestMySQLServer();
    m_run.options = m_task.GetBackupOptions();
    m_databases = m_task.GetBackupDatabases();
    m_run.buffer = m_task.GetBufferOptions();
    if (!CheckQueue() || !Connect(CCopyConnections::kSource, m_run.server, "source"))
        return;
    Log(LogType::Information, m_form.selected);
    PrepareSource();
    // A stop during the source's preparation skips the destination, and the source is closed in
    // either case.
    if (!Stopping() && Connect(CCopyConnections::kDestination, m_destServer, "destination")) {
        PrepareDestination();
        CopyWithConnections();
        m_connections.Close(CCopyConnections::kDestination);
    }
    m_connections.Close(CCopyConnections::kSource);
}

bool CDatabaseCopy::CheckQueue() {
    // An empty list still passes when newly created databases are to be discovered, since
    // discovery may add them.
    if (!m_databases.ARRAY_DATABASES_INFO.empty() || m_options.NEWLY_CREATED_DATABASES == 1)
        return true;
    Log(LogType::Error, "There are not any databases in the backup queue!");
    m_bFailed = true;
    return false;
}

bool CDatabaseCopy::Connect(CCopyConnections::ERole role, const SMySQLServer& server, const char* which) {
    Log(LogType::Information,
        std::string("Connecting to the ") + which + " MySQL server (" + ServerAddress(server) + ")... ");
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
    UseReadingSession(m_source);
    // The session works in UTC, so time values are read without a shift from the server's own
    // zone.
    m_source.Query("/*!40103 SET TIME_ZONE='+00:00' */");
    if (m_options.SET_NAMES == 1)
        m_run.serverCharset = DetectCharset(m_source, 0, m_source.ServerVersion(), m_run.server.CHAR_SET);
    SetDumpNames(m_source);
    RefreshNewlyCreatedItems(m_source, m_runList, m_options, m_databases);
    LeaveOutDiscoveredSystemSchemas(m_runList, m_databases.ARRAY_DATABASES_INFO.size());
    if (m_options.FLUSH_LOGS == 1)
        mysql_refresh(m_source.Handle(), REFRESH_LOG);
}

void CDatabaseCopy::PrepareDestination() {
    m_run.destinationMostStatementBytes = MaxStatementBytes(ReadMaxAllowedPacket(m_destination));
    // Must run before LockSourceServer, which reads m_bSameServer.
    m_bSameServer = ReachSameServer();
    if (m_options.FLUSH_TABLES == 1)
        LockSourceServer();
}

bool CDatabaseCopy::ReachSameServer() {
    const std::string name = UniqueLockName();
    // GET_LOCK with a timeout of 0 returns 1 only when this session takes the lock; any other
    // result is treated as two different servers.
    if (FirstValue(m_source, "SELECT GET_LOCK('" + name + "', 0)") != "1")
        return false;
    // User locks belong to one server, so the destination sees this lock in use only if it reaches
    // the same server as the source.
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
    // Remembered so that CloseStream releases only a lock that was actually taken.
    m_bGlobalLock = m_source.Query("FLUSH TABLES WITH READ LOCK");
}

void CDatabaseCopy::CopyWithConnections() {
    SDumpSettings dump = DumpSettingsForRun(m_run, &m_keptSource, nullptr, &m_destination, *this,
                                            [this] { return MustEnd(); });
    // Per-table read locks are used when they are asked for, or in place of the global lock that a
    // same-server copy does without.
    const bool lock = m_options.LOCK_TABLES == 1 || (m_options.FLUSH_TABLES == 1 && m_bSameServer);
    CDumpOrder(*this, dump, lock, false).OneStream(m_runList);
}

bool CDatabaseCopy::SelectDatabase(const SDatabaseInfo& database, std::string& target) {
    if (!m_form.bEveryDatabase) {
        // Only the first database is copied; a list left empty by discovery copies nothing.
        if (&database != &m_runList.front())
            return false;
        target = ExpandTargetDatabaseName(m_options.DEST_DATABASE, m_options.NEW_DEST_DATABASE == 1,
                                          m_taskName, m_run.server.SERVER, database.DATABASE, m_run.runTime);
    }
    LogObject(m_texts.database, database.DATABASE);
    if (!m_source.SelectDb(database.DATABASE)) {
        Log(LogType::Error, "Failed to use database " + database.DATABASE);
        m_bFailed = true;
        return false;
    }
    if (m_bSameServer && IsCopyOntoItself(database.DATABASE, target)) {
        Log(LogType::Error, "Failed! The destination database is the source database itself.");
        m_bFailed = true;
        return false;
    }
    return true;
}

bool CDatabaseCopy::EnterTarget(const std::string& target, bool created) {
    // Without it the statements would fail, or act on the database copied before.
    if (created || m_destination.SelectDb(target))
        return true;
    Log(LogType::Error, "Failed to use database " + target);
    m_bFailed = true;
    return false;
}

bool CDatabaseCopy::StreamWhole(bool /*complete*/) {
    // Recorded so that CloseStream releases the global lock only after a footer that actually ran.
    m_bFooter = !Stopping() && !m_bLost;
    return m_bFooter;
}

void CDatabaseCopy::CloseStream() {
    if (m_bFooter && m_bGlobalLock)
        UnlockTables(m_source);
}

void CDatabaseCopy::FramingFailed() {
    m_bFailed = true;
    // When no connection was lost, nothing more is logged here, but the run is failed all the
    // same.
    if (!Stopping())
        ConnectionLost(true); // said once, when it was the connection
}

void CDatabaseCopy::Announce(EDumpStep step, const std::string& name) {
    Log(LogType::Information, StepLine(m_texts, step, name));
    m_step = step;
    m_stepName = name;
    // Clears the source error left by earlier steps, so a failure line for this step shows only
    // this step's own error.
    m_keptSource.TakeError();
}

void CDatabaseCopy::TablespacesDone(bool succeeded) {
    // A source error is told apart by its errno and does not fail the run; only a refusal by the
    // destination goes through Result, which fails it.
    if (succeeded) {
        Log(LogType::Information, "Succeeded!");
    } else if (m_source.Errno() != 0) {
        // The source could not tell its tablespaces: logged, the copy goes on.
        Log(LogType::Error, ReplaceAll(m_texts.tablespacesFailed, "%s", m_source.Error()));
    } else {
        Result(false); // the destination refused a statement
    }
}

void CDatabaseCopy::UnknownEntry(const std::string& name) {
    Log(LogType::Error, UnknownEntryError(name));
    m_bFailed = true;
}

void CDatabaseCopy::UnreadableKind(EDumpStep step, const std::string& database) {
    Log(LogType::Error, UnreadableKindError(step, database));
    m_bFailed = true;
}

bool CDatabaseCopy::IsCopyOntoItself(const std::string& database, const std::string& target) {
    // When lower_case_table_names is nonzero, names are compared without case; a value that cannot
    // be read counts as 0.
    if (FirstValue(m_destination, "SELECT @@lower_case_table_names").value_or("0") != "0")
        return ToLower(database) == ToLower(target);
    return database == target;
}

bool CDatabaseCopy::Result(bool ok, const std::string& failure) {
    if (ok) {
        Log(LogType::Information, "Succeeded!");
        return true;
    }
    // A stop is checked first, so a step cut short by it logs "Stopped!" and does not fail the run
    // here.
    if (Stopping()) {
        Log(LogType::Warning, kStepStoppedLine);
        return false;
    }
    // A lost connection logs its own line only once; otherwise the failure line uses this step's
    // kept source error.
    if (!ConnectionLost(true))
        Log(LogType::Error, StepFailureLine(m_texts, m_keptSource.TakeError(), failure, m_step, m_stepName));
    m_bFailed = true;
    return false;
}

bool CDatabaseCopy::ConnectionLost(bool ask) {
    // m_bLost latches: after the first loss, every call returns true without logging again.
    if (m_bLost)
        return true;
    // The destination is checked first, so when both connections are gone the line names the
    // destination.
    const bool destinationGone = IsGone(m_destination, ask);
    // With ask false only the last errors are read, so the frequent MustEnd checks send no
    // statements.
    if (!destinationGone && !IsGone(m_source, ask))
        return false;
    CMySQLConnection& lost = destinationGone ? m_destination : m_source;
    Log(LogType::Error, std::string("Lost the connection to the ") +
                            (destinationGone ? "destination" : "source") + " MySQL server!  Error NO. " +
                            std::to_string(lost.Errno()) + "  " + lost.Error());
    m_bLost = true;
    m_bFailed = true;
    if (destinationGone)
        m_source.Shutdown();
    return true;
}
