#include "mysql/DumpSinks.h"

#include "model/TaskCodes.h"
#include "mysql/JoinableStatement.h"
#include "mysql/LostConnection.h"
#include "mysql/TextUtil.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// The server's "Deadlock found when trying to get lock; try restarting transaction".
constexpr unsigned kDeadlockErrno = 1213;
// Tries of a statement that a busy server keeps rolling back as a deadlock.
constexpr int kMostDeadlockTries = 5;
// The server's "You have an error in your SQL syntax; ... near '...' at line N".
constexpr unsigned kSyntaxErrno = 1064;

bool IsComment(const std::string& statement) {
    return statement.compare(0, 2, "--") == 0;
}

// Whether the connection sink sends the statement at all.
bool IsSent(const std::string& statement) {
    if (statement.size() < 2 || IsComment(statement))
        return false;
    return statement.size() < 10 || ToUpper(std::string_view(statement).substr(0, 10)) != "DELIMITER ";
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

// Statements of one joined query: their indexes in the list and the query's text.
struct SJoinedQuery {
    std::vector<std::size_t> members;
    std::string text;
};

// Joins the statements from `first` on that may go together, as far as the limits let them; none
// when not even two fit (a statement that large is not read through for nothing).
void JoinFrom(const std::vector<std::string>& statements, std::size_t first, std::size_t mostBytes,
              CSqlConnection& connection, SJoinedQuery& query) {
    query.members.clear();
    query.text.clear();
    std::size_t bytes = 0;
    for (std::size_t i = first; i < statements.size() && query.members.size() < kMostJoinedStatements; ++i) {
        if (!IsSent(statements[i]))
            continue;
        bytes += (query.members.empty() ? 0 : 1) + statements[i].size();
        if (bytes > mostBytes)
            break;
        query.members.push_back(i);
    }
    if (query.members.size() < 2) {
        query.members.clear();
        return;
    }
    const bool backslashEscapes = connection.BackslashEscapes();
    const bool backslashMayEndACharacter = connection.BackslashMayEndACharacter();
    const auto joinable = std::find_if_not(query.members.begin(), query.members.end(), [&](std::size_t i) {
        return IsJoinableStatement(statements[i], backslashEscapes, backslashMayEndACharacter);
    });
    query.members.erase(joinable, query.members.end());
    for (std::size_t i : query.members)
        query.text.append(query.text.empty() ? "" : ";").append(statements[i]);
}

// What became of a joined query: how many of its statements ran, whether the next one failed (the
// server ran none after it), and whether that one was sent outside a transaction.
struct SJoinedOutcome {
    std::size_t ran = 0;
    bool failed = false;
    bool outsideTransaction = false;
};

// Sends the joined query and reads the results of its statements, one result each, in order. Should
// the server end the query after fewer results than statements, the rest counts as not run.
SJoinedOutcome RunJoined(CSqlConnection& connection, const SJoinedQuery& query) {
    SJoinedOutcome outcome;
    outcome.outsideTransaction = !connection.InTransaction();
    const std::size_t last = query.members.size() - 1;
    if (!connection.Query(query.text)) {
        outcome.failed = true;
        return outcome;
    }
    for (std::size_t results = 0;;) {
        connection.StoreResult();
        if (connection.Errno() != 0) {
            outcome.ran = std::min(results, last);
            outcome.failed = true;
            return outcome;
        }
        ++results;
        outcome.outsideTransaction = !connection.InTransaction();
        const int next = connection.NextResult();
        if (next < 0) {
            outcome.ran = std::min(results, query.members.size());
            return outcome;
        }
        if (next > 0) {
            outcome.ran = std::min(results, last);
            outcome.failed = true;
            return outcome;
        }
    }
}

void LogRefused(CTaskItem& task, CSqlConnection& connection, const std::string& statement) {
    task.AddLog(LogType::Error, "Failed to execute the SQL statement: " + StatementForLog(statement));
    task.AddLog(LogType::Error,
                "Error NO. " + std::to_string(connection.Errno()) + "  " + connection.Error());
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
                       CTaskItem& task, std::uint64_t mostStatementBytes) {
    if (!destination)
        return false;
    CSqlConnection& connection = *destination;
    const std::size_t mostBytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(kMostJoinedBytes, mostStatementBytes));
    bool result = true;
    SJoinedQuery query;
    std::size_t deadlockAt = statements.size(); // the statement the deadlock tries count for
    int deadlockTries = 0;
    for (std::size_t next = 0; next < statements.size();) {
        const std::string& statement = statements[next];
        if (!IsSent(statement)) {
            ++next;
            continue;
        }
        JoinFrom(statements, next, mostBytes, connection, query);
        std::size_t failedAt = next;
        if (query.members.size() >= 2 && connection.SetMultiStatements(true)) {
            const SJoinedOutcome outcome = RunJoined(connection, query);
            if (!outcome.failed) {
                next = outcome.ran == query.members.size() ? query.members.back() + 1
                                                           : query.members[outcome.ran];
                continue;
            }
            failedAt = query.members[outcome.ran];
            const unsigned error = connection.Errno();
            if (error == kDeadlockErrno && outcome.outsideTransaction) {
                // Tried again as RunStatement does, from the refused statement on.
                if (deadlockAt != failedAt) {
                    deadlockAt = failedAt;
                    deadlockTries = 1;
                }
                if (deadlockTries < kMostDeadlockTries) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50 * deadlockTries++));
                    next = failedAt;
                    continue;
                }
            } else if (error == kSyntaxErrno && RunStatement(connection, statements[failedAt])) {
                next = failedAt + 1;
                continue;
            }
        } else {
            // A ";" of its own must reach the server as one statement, as it always did.
            if (statement.find(';') != std::string::npos && !connection.SetMultiStatements(false) &&
                IsLostConnectionError(connection.Errno()))
                return false;
            if (RunStatement(connection, statement)) {
                ++next;
                continue;
            }
        }
        // The caller tells of a lost connection once; nothing more can be done on it.
        if (IsLostConnectionError(connection.Errno()))
            return false;
        result = false;
        LogRefused(task, connection, statements[failedAt]);
        if (goOn == 0)
            return false;
        next = failedAt + 1;
    }
    return result;
}