/*
 * Runs a task's SQL script on its source server. The body connects, resets the session's sql_mode,
 * then sends the queued statements in order, draining every result so the connection is free for
 * the next one. A failed statement is logged and the loop goes on. A lost connection ends the
 * loop, while a stop or revocation cancels the run. ExecuteScriptThread hands the body to
 * RunTaskCycle, and progress is set after each statement.
 */
#include "engine/restore/ExecuteScriptThread.h"

#include "engine/CRunConnection.h"
#include "engine/RunStopLines.h"
#include "model/ServerAddress.h"
#include "model/TaskCodes.h"
#include "mysql/LostConnection.h"
#include "mysql/TextUtil.h"

#include <cstdint>
#include <string>

namespace {

// Reads and frees every result of the statement just sent, so the connection is ready for the
// next one. False when the server reported an error on the way.
bool DrainResults(MYSQL* connection) {
    // Walks the chain of results that one query can give, such as several statements or a
    // procedure call; mysql_use_result gives null for a statement without a result set.
    for (;;) {
        if (MYSQL_RES* result = mysql_use_result(connection)) {
            // Rows are fetched only to be thrown away: an unread mysql_use_result set would keep
            // the connection from taking the next query.
            while (mysql_fetch_row(result))
                ;
            mysql_free_result(result);
        }
        // An error met while fetching, or by a later statement of the chain, shows up here.
        if (mysql_errno(connection) != 0)
            return false;
        // mysql_next_result gives 0 when another result follows, -1 when none is left (success),
        // and a positive value on error.
        const int next = mysql_next_result(connection);
        if (next != 0)
            return next < 0;
    }
}

bool ExecuteStatement(MYSQL* connection, const std::string& statement) {
    return mysql_real_query(connection, statement.data(), statement.size()) == 0 && DrainResults(connection);
}

} // namespace

void ExecuteScriptThread(CTaskWorker& worker) {
    RunTaskCycle(worker, kScriptAndExportCycle, &ExecuteScriptBody);
}

// Returns Canceled on a stop and EarlyEnd for an empty script or a failed connection. Otherwise it
// returns Complete, even after failed statements, which only SetFailed marks.
ETaskRunEnd ExecuteScriptBody(CTaskRun& run) {
    CTaskItem& task = run.Task();
    if (run.StopRequested())
        return ETaskRunEnd::Canceled;

    const std::vector<std::string> statements = task.GetSQLScript().ARRAY_SQL_SCRIPT;
    if (statements.empty()) {
        task.AddLog(LogType::Error, "There are not any SQL statements in the script queue!");
        return ETaskRunEnd::EarlyEnd;
    }

    const SMySQLServer server = task.GetSourceMySQLServer();
    CRunConnection connection(run.Worker());
    task.AddLog(LogType::Information,
                "Connecting to the source MySQL server (" + ServerAddress(server) + ")... ");
    if (!connection.Connect(server)) {
        task.AddLog(LogType::Error, "Failed to connect to the MySQL server!  Error NO. " +
                                        std::to_string(connection.Connection().Errno()) + "  " +
                                        connection.Connection().Error());
        return ETaskRunEnd::EarlyEnd;
    }
    // The script runs with the server's defaults for a new session, not with the dump writers' sql_mode.
    ExecuteStatement(connection.Connection().Handle(), "SET SESSION sql_mode = @@GLOBAL.sql_mode");
    if (run.StopRequested())
        return ETaskRunEnd::Canceled;
    task.AddLog(LogType::Information, "Successfully connected to the MySQL server!  MySQL version: " +
                                          connection.Connection().ServerInfo());
    if (run.StopRequested())
        return ETaskRunEnd::Canceled;

    const std::int64_t count = static_cast<std::int64_t>(statements.size());
    task.AddLog(LogType::Information, "Executing MySQL script: " + std::to_string(count) + " statements");
    run.SetStopOutcome("The statements executed before the stop stay executed.");
    std::int64_t executed = 0;
    MYSQL* handle = connection.Connection().Handle();
    for (std::int64_t i = 0; i < count; ++i) {
        run.Delay();
        if (run.StopRequested())
            return ETaskRunEnd::Canceled;
        // A copy, so that the delimiter can be dropped without touching the task's list. Only one
        // ';' goes: "SELECT 1;" is sent as "SELECT 1", and "x;;" as "x;".
        std::string statement = statements[static_cast<std::size_t>(i)];
        // Empty entries are not sent or counted, but they still advance the progress.
        if (!statement.empty()) {
            if (statement.back() == ';')
                statement.pop_back();
            if (!ExecuteStatement(handle, statement)) {
                // A stop cuts the statement the server holds by shutting the connection down (or,
                // when the run did not see it in time, the revocation did).
                if (run.Worker().IsRevoked() || run.StopRequested()) {
                    task.AddLog(LogType::Warning, kStepStoppedLine);
                    return ETaskRunEnd::Canceled;
                }
                run.SetFailed();
                // The later statements cannot run without the connection, so the loop ends; the
                // run still returns Complete, marked failed, and logs the count executed.
                if (IsLostConnectionError(mysql_errno(handle))) {
                    task.AddLog(LogType::Error, LostConnectionLine(mysql_errno(handle), mysql_error(handle)));
                    break;
                }
                task.AddLog(LogType::Error, "Failed to execute the SQL statement! NO. " +
                                                std::to_string(i + 1) + " : " + StatementForLog(statement));
                task.AddLog(LogType::Error,
                            "Error NO. " + std::to_string(mysql_errno(handle)) + "  " + mysql_error(handle));
                // The failed statement is not counted, and the continue also skips the progress
                // update for it.
                continue;
            }
            ++executed;
        }
        if (run.StopRequested())
            return ETaskRunEnd::Canceled;
        // The fraction is taken before the statement, not after it: with 4 statements the last
        // value set is 3*100/4 = 75.
        run.SetProgress(static_cast<std::int32_t>(i * 100 / count));
    }
    task.AddLog(LogType::Information, "Executed: " + std::to_string(executed) + " statements");
    connection.Close();
    return ETaskRunEnd::Complete;
}
