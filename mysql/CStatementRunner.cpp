#include "mysql/CStatementRunner.h"

#include "mysql/JoinableStatement.h"
#include "mysql/LostConnection.h"
#include "mysql/TextUtil.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

namespace {

// The server's "Deadlock found when trying to get lock; try restarting transaction".
constexpr unsigned kDeadlockErrno = 1213;
// Tries of a statement that a busy server keeps rolling back as a deadlock.
constexpr int kMostDeadlockTries = 5;
// The server's "You have an error in your SQL syntax; ... near '...' at line N".
constexpr unsigned kSyntaxErrno = 1064;

// Whether the connection sink sends the statement at all: not a comment, a DELIMITER line or a
// statement shorter than 2 characters.
bool IsSent(const std::string& statement) {
    if (statement.size() < 2 || statement.compare(0, 2, "--") == 0)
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

// Runs the statement alone and reads its results; one that ran outside a transaction and was rolled
// back as a deadlock is sent again, as the server advises.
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

CStatementRunner::CStatementRunner(CSqlConnection& connection, IRunLog& log, std::uint64_t mostStatementBytes)
    : m_connection(connection), m_log(log),
      m_mostBytes(static_cast<std::size_t>(std::min<std::uint64_t>(kMostJoinedBytes, mostStatementBytes))),
      m_mostStatementBytes(mostStatementBytes) {}

CStatementRunner::~CStatementRunner() {
    Finish();
}

bool CStatementRunner::Run(std::vector<std::string>&& statements, int goOn, bool leaveOutstanding) {
    bool result = true;
    // A refusal without go-on, or a lost connection, ends that list: nothing after it runs.
    if (!CollectOutstanding(result))
        return false;
    if (!m_waiting.empty()) {
        std::vector<std::string> waiting = std::move(m_waiting);
        m_waiting.clear();
        if (m_waitingGoOn == goOn) {
            statements.insert(statements.begin(), std::make_move_iterator(waiting.begin()),
                              std::make_move_iterator(waiting.end()));
        } else {
            SListRun run;
            run.goOn = m_waitingGoOn;
            if (!RunList(waiting, run, nullptr))
                return false;
            result = run.result && result;
        }
    }
    SListRun run;
    run.goOn = goOn;
    return RunList(statements, run, leaveOutstanding ? &statements : nullptr) && run.result && result;
}

bool CStatementRunner::Collect() {
    bool result = true;
    return CollectOutstanding(result) && result;
}

bool CStatementRunner::Finish() {
    return Run({}, m_waitingGoOn, false);
}

std::size_t CStatementRunner::WaitingStatements() const {
    return m_waiting.size() + (m_outstanding ? m_outstandingList.size() - (m_query.members.back() + 1) : 0);
}

std::size_t CStatementRunner::WaitingBytes() const {
    std::size_t bytes = 0;
    for (const std::string& statement : m_waiting)
        bytes += statement.size();
    if (m_outstanding)
        for (std::size_t i = m_query.members.back() + 1; i < m_outstandingList.size(); ++i)
            bytes += m_outstandingList[i].size();
    return bytes;
}

bool CStatementRunner::CollectOutstanding(bool& result) {
    if (!m_outstanding)
        return true;
    m_outstanding = false;
    const SOutcome outcome = Read(m_outstandingOutsideTransaction);
    std::vector<std::string> statements = std::move(m_outstandingList);
    m_outstandingList.clear();
    SListRun run = m_outstandingRun;
    const bool clean = !outcome.failed && outcome.ran == m_query.members.size();
    if (!Settle(statements, outcome, run))
        return false;
    if (clean) {
        // The rest of its list waits for the next list.
        m_waiting.assign(std::make_move_iterator(statements.begin() + static_cast<std::ptrdiff_t>(run.next)),
                         std::make_move_iterator(statements.end()));
        m_waitingGoOn = run.goOn;
        return true;
    }
    const bool wentOn = RunList(statements, run, nullptr);
    result = run.result;
    return wentOn;
}

bool CStatementRunner::RunList(const std::vector<std::string>& statements, SListRun& run,
                               std::vector<std::string>* keep) {
    while (run.next < statements.size()) {
        if (!IsSent(statements[run.next])) {
            ++run.next;
            continue;
        }
        NextQuery(statements, run.next);
        bool outsideTransaction = false;
        SOutcome outcome;
        if (!Send(statements, outsideTransaction)) {
            outcome.failed = true;
            outcome.outsideTransaction = outsideTransaction;
        } else if (keep && RestFitsOneQuery(statements)) {
            m_outstanding = true;
            m_outstandingOutsideTransaction = outsideTransaction;
            m_outstandingRun = run;
            m_outstandingRun.result = true;       // what was refused before it is told now
            m_outstandingList = std::move(*keep); // the strings stay where they are
            // Only the query and the statements after it are needed any more.
            for (std::size_t i = 0; i < m_query.members.front(); ++i)
                std::string().swap(m_outstandingList[i]);
            return true;
        } else {
            outcome = Read(outsideTransaction);
        }
        if (!Settle(statements, outcome, run))
            return false;
    }
    return true;
}

void CStatementRunner::NextQuery(const std::vector<std::string>& statements, std::size_t first) {
    SQuery& query = m_query;
    query.members.clear();
    query.text.clear();
    query.joined = false;
    // Joins the statements from `first` on that may go together, as far as the limits let them; none
    // when not even two fit (a statement that large is not read through for nothing).
    std::size_t bytes = 0;
    for (std::size_t i = first; i < statements.size() && query.members.size() < kMostJoinedStatements; ++i) {
        if (!IsSent(statements[i]))
            continue;
        bytes += (query.members.empty() ? 0 : 1) + statements[i].size();
        if (bytes > m_mostBytes)
            break;
        query.members.push_back(i);
    }
    if (query.members.size() >= 2) {
        const bool backslashEscapes = m_connection.BackslashEscapes();
        const bool backslashMayEndACharacter = m_connection.BackslashMayEndACharacter();
        const auto joinable =
            std::find_if_not(query.members.begin(), query.members.end(), [&](std::size_t i) {
                return IsJoinableStatement(statements[i], backslashEscapes, backslashMayEndACharacter);
            });
        query.members.erase(joinable, query.members.end());
    }
    if (query.members.size() >= 2 && m_connection.SetMultiStatements(true)) {
        query.joined = true;
        for (std::size_t i : query.members)
            query.text.append(query.text.empty() ? "" : ";").append(statements[i]);
        return;
    }
    query.members.assign(1, first);
}

bool CStatementRunner::RestFitsOneQuery(const std::vector<std::string>& statements) const {
    std::size_t count = 0;
    std::size_t bytes = 0;
    for (std::size_t i = m_query.members.back() + 1; i < statements.size(); ++i) {
        if (!IsSent(statements[i]))
            continue;
        bytes += (count++ == 0 ? 0 : 1) + statements[i].size();
        if (count > kMostJoinedStatements || bytes > m_mostBytes)
            return false;
    }
    return true;
}

bool CStatementRunner::Send(const std::vector<std::string>& statements, bool& outsideTransaction) {
    outsideTransaction = !m_connection.InTransaction();
    if (m_query.joined)
        return m_connection.SendQuery(m_query.text);
    const std::string& statement = statements[m_query.members.front()];
    // The server would drop the connection on a longer one (a row is never split).
    if (statement.size() > m_mostStatementBytes) {
        m_tooLong = statement.size();
        return false;
    }
    // A ";" of its own must reach the server as one statement, as it always did.
    if (statement.find(';') != std::string::npos && !m_connection.SetMultiStatements(false) &&
        IsLostConnectionError(m_connection.Errno()))
        return false;
    return m_connection.SendQuery(statement);
}

CStatementRunner::SOutcome CStatementRunner::Read(bool outsideTransaction) {
    SOutcome outcome;
    outcome.outsideTransaction = outsideTransaction;
    const std::size_t last = m_query.members.size() - 1;
    // Should the server end the query after fewer results than statements, the rest counts as not run.
    if (!m_connection.ReadQueryResult()) {
        outcome.failed = true;
        return outcome;
    }
    for (std::size_t results = 0;;) {
        m_connection.StoreResult();
        if (m_connection.Errno() != 0) {
            outcome.ran = std::min(results, last);
            outcome.failed = true;
            return outcome;
        }
        ++results;
        if (m_query.joined)
            outcome.outsideTransaction = !m_connection.InTransaction();
        const int next = m_connection.NextResult();
        if (next < 0) {
            outcome.ran = std::min(results, m_query.members.size());
            return outcome;
        }
        if (next > 0) {
            outcome.ran = std::min(results, last);
            outcome.failed = true;
            return outcome;
        }
    }
}

bool CStatementRunner::Settle(const std::vector<std::string>& statements, const SOutcome& outcome,
                              SListRun& run) {
    const std::vector<std::size_t>& members = m_query.members;
    if (!outcome.failed) {
        run.next = outcome.ran == members.size() ? members.back() + 1 : members[outcome.ran];
        return true;
    }
    const std::size_t failedAt = members[outcome.ran];
    if (m_tooLong != 0) {
        // Named by its first words: its values may be a blob's bytes, no text for a log.
        const std::string head = StatementHeadForLog(statements[failedAt]);
        m_log.LogError("The SQL statement " + (head.empty() ? std::string() : head + " ... ") + "is " +
                       std::to_string(m_tooLong) +
                       " bytes long, too long for the server's max_allowed_packet; it was not executed!");
        m_tooLong = 0;
        run.result = false;
        if (run.goOn == 0)
            return false;
        run.next = failedAt + 1;
        return true;
    }
    const unsigned error = m_connection.Errno();
    if (error == kDeadlockErrno && outcome.outsideTransaction) {
        // Tried again from the refused statement on: it undid only itself.
        if (run.deadlock.at != failedAt)
            run.deadlock = {failedAt, 1};
        if (run.deadlock.tries < kMostDeadlockTries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * run.deadlock.tries++));
            run.next = failedAt;
            return true;
        }
    } else if (m_query.joined && error == kSyntaxErrno && RunStatement(m_connection, statements[failedAt])) {
        // A syntax error quotes what follows the statement: it is taken from the statement alone.
        run.next = failedAt + 1;
        return true;
    }
    // The caller tells of a lost connection once; nothing more can be done on it.
    if (IsLostConnectionError(m_connection.Errno()))
        return false;
    run.result = false;
    LogRefused(statements[failedAt]);
    if (run.goOn == 0)
        return false;
    run.next = failedAt + 1;
    return true;
}

void CStatementRunner::LogRefused(const std::string& statement) {
    m_log.LogError("Failed to execute the SQL statement: " + StatementForLog(statement));
    m_log.LogError("Error NO. " + std::to_string(m_connection.Errno()) + "  " + m_connection.Error());
}
