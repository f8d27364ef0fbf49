#include "mysql/CStatementList.h"

#include "mysql/DumpSinks.h"

CStatementList::CStatementList(CSqlConnection* destination, CDumpFile* file, const std::string& lineEnd,
                               CTaskItem& task)
    : m_destination(destination), m_file(file), m_lineEnd(lineEnd), m_task(task) {}

CStatementList::CStatementList(const SDumpSettings& dump)
    : CStatementList(dump.destination, dump.file, dump.lineEnd, *dump.task) {}

void CStatementList::Add(std::string statement) {
    m_bytes += statement.size();
    m_statements.push_back(std::move(statement));
}

bool CStatementList::Flush(const std::string& terminator, int goOn) {
    bool result = false;
    if (m_file)
        result = WriteStatementsToFile(m_file, m_statements, terminator, m_lineEnd, m_task);
    else if (m_destination)
        result = ExecuteStatements(m_destination, m_statements, goOn, m_task);
    Clear();
    return result;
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
}
