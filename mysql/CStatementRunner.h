#pragma once
// Runs lists of statements on a destination connection, for the connection sink (ExecuteStatements
// in DumpSinks.h says how: which statements go out together, how a refused one is logged, go-on,
// a lost connection). One runner serves one connection and run log at a time.
//
// So that the server works while the next list is made, Run may leave one query outstanding: sent,
// its results not read yet. That is the list's last query, or the one before a rest of statements
// that fits one query: the rest waits unsent (WaitingStatements) and goes first in the next list
// that has the same go-on, so that it goes out with the next statements. Collect reads the
// outstanding results and finishes them exactly as Run would have: a refused statement is logged,
// and with go-on the rest of its list runs, only there. Finish also runs the waiting statements.
// Until Collect nothing else may be sent on the connection, until Finish nothing else may use it;
// every Run collects first, and the runner finishes when it goes.
//
//     CStatementRunner runner(connection, log, mostStatementBytes);
//     ok = runner.Run(std::move(first), goOn, true) && ok;    // a query of it is left running
//     ...                                                     // the next list is made meanwhile
//     ok = runner.Collect() && ok;                            // before a line of the caller's
//     ok = runner.Run(std::move(next), goOn, true) && ok;
//     ok = runner.Finish() && ok;                             // before any other use

#include "mysql/CSqlConnection.h"
#include "mysql/IRunLog.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class CStatementRunner {
public:
    CStatementRunner(CSqlConnection& connection, IRunLog& log,
                     std::uint64_t mostStatementBytes = std::numeric_limits<std::uint64_t>::max());
    ~CStatementRunner();
    CStatementRunner(const CStatementRunner&) = delete;
    CStatementRunner& operator=(const CStatementRunner&) = delete;

    // Collects what is outstanding, then runs the statements with goOn, after the waiting ones (in
    // the same list when they have the same go-on); with leaveOutstanding one query is only sent
    // (see above). The statements are taken. False when a statement was refused (so far) or the
    // connection was lost, true otherwise. When what was outstanding ended its list (a refusal
    // without go-on, a lost connection), none of these statements runs.
    bool Run(std::vector<std::string>&& statements, int goOn, bool leaveOutstanding);
    // Reads the outstanding query's results and settles them (see above); true when nothing was
    // outstanding or nothing of that list was refused.
    bool Collect();
    // Collects, then runs the waiting statements: nothing is left for the connection.
    bool Finish();
    bool Outstanding() const { return m_outstanding; }
    // The statements, and their bytes, that wait after the outstanding or collected query.
    std::size_t WaitingStatements() const;
    std::size_t WaitingBytes() const;

private:
    // Statements of one query: their indexes in the list, its text, and whether they were joined.
    struct SQuery {
        std::vector<std::size_t> members;
        std::string text;
        bool joined = false;
    };
    // What became of a query: how many of its statements ran, whether the next one failed (the
    // server ran none after it), and whether that one was sent outside a transaction.
    struct SOutcome {
        std::size_t ran = 0;
        bool failed = false;
        bool outsideTransaction = false;
    };
    // A statement rolled back as a deadlock outside a transaction is sent again, a few times.
    struct SDeadlockTries {
        std::size_t at = std::numeric_limits<std::size_t>::max(); // the statement they count for
        int tries = 0;
    };
    // Where a list stands: the next statement and whether one was refused.
    struct SListRun {
        std::size_t next = 0;
        int goOn = 0;
        bool result = true;
        SDeadlockTries deadlock;
    };

    // Runs the list from run.next to its end; with keep, a query may be left outstanding, and the
    // list moves into the runner (keep is the list itself). False when the list ended early.
    bool RunList(const std::vector<std::string>& statements, SListRun& run, std::vector<std::string>* keep);
    // Collect's work: false when the outstanding query's list ended there; result false when a
    // statement of it was refused.
    bool CollectOutstanding(bool& result);
    // The next query from run.next: joined statements, or the first sent statement alone.
    void NextQuery(const std::vector<std::string>& statements, std::size_t first);
    // Whether the statements after m_query would all fit in one query.
    bool RestFitsOneQuery(const std::vector<std::string>& statements) const;
    // Sends m_query (in the multi-statement mode it needs), telling whether it goes out outside a
    // transaction; false when it could not be sent.
    bool Send(const std::vector<std::string>& statements, bool& outsideTransaction);
    // Reads the results of m_query's statements, one each (a CALL may give more), in order.
    SOutcome Read(bool outsideTransaction);
    // Moves run.next on after the outcome; false when the list ends here.
    bool Settle(const std::vector<std::string>& statements, const SOutcome& outcome, SListRun& run);
    void LogRefused(const std::string& statement);

    CSqlConnection& m_connection;
    IRunLog& m_log;
    std::size_t m_mostBytes;
    // The longest statement the server takes (its max_allowed_packet), and the length of the one
    // statement Send did not send for being longer (0 when none).
    std::uint64_t m_mostStatementBytes;
    std::size_t m_tooLong = 0;
    SQuery m_query; // the query being run, or the outstanding one
    bool m_outstanding = false;
    bool m_outstandingOutsideTransaction = false;
    std::vector<std::string> m_outstandingList; // the list of the outstanding query
    SListRun m_outstandingRun;
    std::vector<std::string> m_waiting; // the rest of a collected list, and its go-on
    int m_waitingGoOn = 0;
};
