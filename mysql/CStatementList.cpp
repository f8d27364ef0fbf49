#include "mysql/CStatementList.h"

#include "mysql/DumpSinks.h"

CStatementList::CStatementList(CSqlConnection* destination, CDumpFile* file, const std::string& lineEnd,
                               CTaskItem& task)
    : m_destination(destination), m_file(file), m_lineEnd(lineEnd), m_task(task) {}

void CStatementList::Add(std::string statement) {
    m_bytes += statement.size();
    m_statements.push_back(std::move(statement));
}

int CStatementList::Flush(const std::string& terminator, int goOn) {
    int result = 0;
    if (m_file)
        result = WriteStatementsToFile(m_file, m_statements, terminator, m_lineEnd, m_task);
    else if (m_destination)
        result = ExecuteStatements(m_destination, m_statements, goOn, m_task);
    Clear();
    return result;
}

int CStatementList::FlushToFileOnly(const std::string& terminator) {
    if (m_file)
        return Flush(terminator, 0);
    Clear();
    return 1;
}

int CStatementList::FinalFlush(const std::string& terminator, int goOn) {
    int result = Flush(terminator, goOn);
    if (m_file && !m_file->Flush())
        result = 0;
    return result;
}

void CStatementList::Clear() {
    m_statements.clear();
    m_bytes = 0;
}
