#include "mysql/DumpSinks.h"

#include "model/TaskCodes.h"
#include "mysql/LostConnection.h"
#include "mysql/TextUtil.h"

#include <chrono>
#include <thread>

namespace {

// The server's "Deadlock found when trying to get lock; try restarting transaction".
constexpr unsigned kDeadlockErrno = 1213;
// Tries of a statement that a busy server keeps rolling back as a deadlock.
constexpr int kMostDeadlockTries = 5;

bool IsComment(const std::string& statement) {
    return statement.compare(0, 2, "--") == 0;
}

// Reads every result of the statement just run to its end; false when reading one failed.
bool DrainResults(CSqlConnection& connection) {
    for (;;) {
        connection.StoreResult();
        if (connection.Errno() != 0)
            return false;
        int next = connection.NextResult();
        if (next != 0)
            return next < 0;
    }
}

// Runs the statement and reads its results. A statement that ran outside a transaction and was
// rolled back as a deadlock (DDL beside other DDL on a busy server hits this) undid only itself,
// so it is sent again, as the server advises; inside a transaction the rollback undid more, and
// the failure stands.
bool RunStatement(CSqlConnection& connection, const std::string& statement) {
    const bool alone = !connection.InTransaction();
    for (int tries = 1;; ++tries) {
        if (connection.Query(statement) && DrainResults(connection))
            return true;
        if (!alone || connection.Errno() != kDeadlockErrno || tries == kMostDeadlockTries)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50 * tries));
    }
}

} // namespace

bool WriteStatementsToFile(CDumpFile* file, const std::vector<std::string>& statements,
                           const std::string& terminator, const std::string& lineEnd, CTaskItem&) {
    if (!file)
        return false;
    for (const std::string& statement : statements) {
        file->Write(statement);
        if (statement.size() >= 2 && !IsComment(statement))
            file->Write(terminator);
        file->Write(lineEnd);
    }
    return !file->Failed();
}

bool ExecuteStatements(CSqlConnection* destination, const std::vector<std::string>& statements, int goOn,
                       CTaskItem& task) {
    if (!destination)
        return false;
    bool result = true;
    for (const std::string& statement : statements) {
        if (statement.size() < 2 || IsComment(statement))
            continue;
        if (statement.size() >= 10 && ToUpper(std::string_view(statement).substr(0, 10)) == "DELIMITER ")
            continue;
        if (RunStatement(*destination, statement))
            continue;
        // The caller tells of a lost connection once; nothing more can be done on it.
        if (IsLostConnectionError(destination->Errno()))
            return false;
        result = false;
        task.AddLog(LogType::Error, "Failed to execute the SQL statement: " + StatementForLog(statement));
        task.AddLog(LogType::Error,
                    "Error NO. " + std::to_string(destination->Errno()) + "  " + destination->Error());
        if (goOn == 0)
            return false;
    }
    return result;
}
