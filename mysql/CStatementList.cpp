#include "mysql/CStatementList.h"

#include "mysql/DumpSinks.h"
#include "mysql/JoinableStatement.h"

#include <iterator>

CStatementList::CStatementList(CSqlConnection* destination, CDumpFile* file, const std::string& lineEnd,
                               CTaskItem& task, std::uint64_t destinationMostStatementBytes)
    : m_destination(destination), m_file(file), m_lineEnd(lineEnd), m_task(task),
      m_destinationMostStatementBytes(destinationMostStatementBytes) {}

CStatementList::CStatementList(const SDumpSettings& dump)
    : CStatementList(dump.destination, dump.file, dump.lineEnd, *dump.task,
                     dump.destinationMostStatementBytes) {}

void CStatementList::Add(std::string statement) {
    m_bytes += statement.size();
    m_statements.push_back(std::move(statement));
}

bool CStatementList::Flush(const std::string& terminator, int goOn) {
    bool result = false;
    if (m_file)
        result = WriteStatementsToFile(m_file, m_statements, terminator, m_lineEnd, m_task);
    else if (m_destination)
        result = ExecuteOnDestination(goOn);
    Clear();
    return result;
}

bool CStatementList::FlushSoon(const std::string& terminator) {
    if (m_file || !m_destination || m_statements.size() >= kMostJoinedStatements ||
        m_bytes >= kMostJoinedBytes)
        return Flush(terminator, 1);
    m_waiting = m_statements.size();
    return true;
}

bool CStatementList::ExecuteOnDestination(int goOn) {
    bool result = true;
    if (m_waiting > 0 && goOn != 1) {
        const auto end = m_statements.begin() + static_cast<std::ptrdiff_t>(m_waiting);
        const std::vector<std::string> waiting(std::make_move_iterator(m_statements.begin()),
                                               std::make_move_iterator(end));
        m_statements.erase(m_statements.begin(), end);
        result = ExecuteStatements(m_destination, waiting, 1, m_task, m_destinationMostStatementBytes);
    }
    return ExecuteStatements(m_destination, m_statements, goOn, m_task, m_destinationMostStatementBytes) &&
           result;
}

bool CStatementList::FlushToFileOnly(const std::string& terminator) {
    if (m_file)
        return Flush(terminator, 0);
    Clear();
    return true;
}

bool CStatementList::FinalFlush(const std::string& terminator, int goOn) {
    bool result = Flush(terminator, goOn);
    if (m_file && !m_file->Flush())
        result = false;
    return result;
}

void CStatementList::Clear() {
    m_statements.clear();
    m_bytes = 0;
    m_waiting = 0;
}
