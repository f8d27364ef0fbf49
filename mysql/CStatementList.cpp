/*
 * Collects a writer's statements and hands them to its file or, through a CStatementRunner, to the
 * destination connection. Add grows the list and its byte count, and each flush variant ends with
 * Clear. FlushSoon may mark the head of the list as waiting, and ExecuteOnDestination later sends
 * that head ahead of the rest.
 */
#include "mysql/CStatementList.h"

#include "mysql/DumpSinks.h"
#include "mysql/JoinableStatement.h"

#include <iterator>

CStatementList::CStatementList(CSqlConnection* destination, CDumpFile* file, const std::string& lineEnd,
                               IRunLog& log, std::uint64_t destinationMostStatementBytes)
    : m_destination(destination), m_file(file), m_lineEnd(lineEnd) {
    // A runner exists only for a connection without a file; when both are given, the file is the
    // sink.
    if (m_destination && !m_file)
        m_runner.emplace(*m_destination, log, destinationMostStatementBytes);
}

CStatementList::CStatementList(const SDumpSettings& dump)
    : CStatementList(dump.destination, dump.file, dump.lineEnd, *dump.log,
                     dump.destinationMostStatementBytes) {}

void CStatementList::Add(std::string statement) {
    m_bytes += statement.size();
    m_statements.push_back(std::move(statement));
}

bool CStatementList::Flush(const std::string& terminator, int goOn) {
    bool result = false;
    if (m_file)
        result = WriteStatementsToFile(m_file, m_statements, terminator, m_lineEnd);
    else if (m_runner)
        result = ExecuteOnDestination(goOn);
    Clear();
    return result;
}

bool CStatementList::FlushSoon(const std::string& terminator) {
    if (!m_runner)
        return Flush(terminator, 1);
    // The statements waiting in the runner go first in the next query.
    if (m_statements.size() + m_runner->WaitingStatements() < kMostJoinedStatements &&
        m_bytes + m_runner->WaitingBytes() < kMostJoinedBytes) {
        // The list is kept, and its statements so far are marked as waiting.
        m_waiting = m_statements.size();
        return true;
    }
    // Too many to hold, so they go to the runner, which may leave the query running on the server.
    const bool result = m_runner->Run(std::move(m_statements), 1, true);
    Clear();
    return result;
}

bool CStatementList::ExecuteOnDestination(int goOn) {
    bool result = true;
    // Waiting statements were listed for goOn 1, so under another goOn they run as a list of their
    // own first.
    if (m_waiting > 0 && goOn != 1) {
        const auto end = m_statements.begin() + static_cast<std::ptrdiff_t>(m_waiting);
        std::vector<std::string> waiting(std::make_move_iterator(m_statements.begin()),
                                         std::make_move_iterator(end));
        m_statements.erase(m_statements.begin(), end);
        result = m_runner->Run(std::move(waiting), 1, false) && result;
    }
    // The second run happens even when the first failed, and result carries that failure.
    return m_runner->Run(std::move(m_statements), goOn, false) && result;
}

bool CStatementList::FlushToFileOnly(const std::string& terminator) {
    if (m_file)
        return Flush(terminator, 0);
    Clear();
    return true;
}

bool CStatementList::FinalFlush(const std::string& terminator, int goOn) {
    bool result = Flush(terminator, goOn);
    // The file buffer is written out even after a failed Flush, and a failure there also fails the
    // call.
    if (m_file && !m_file->Flush())
        result = false;
    return result;
}

void CStatementList::Clear() {
    m_statements.clear();
    m_bytes = 0;
    m_waiting = 0;
}
