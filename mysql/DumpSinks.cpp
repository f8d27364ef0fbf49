#include "mysql/DumpSinks.h"

#include "model/TaskCodes.h"
#include "mysql/TextUtil.h"

namespace {

// A refused INSERT can be a megabyte of row data; the log keeps its beginning.
constexpr std::size_t kMostLoggedStatementBytes = 1024;

bool IsComment(const std::string& statement) {
    return statement.compare(0, 2, "--") == 0;
}

std::string StatementForLog(const std::string& statement) {
    if (statement.size() <= kMostLoggedStatementBytes)
        return statement;
    return statement.substr(0, kMostLoggedStatementBytes) + "...";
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
        if (destination->Query(statement) && DrainResults(*destination))
            continue;
        result = false;
        task.AddLog(LogType::Error, "Failed to execute the SQL statement: " + StatementForLog(statement));
        task.AddLog(LogType::Error, "Error NO. " + std::to_string(destination->Errno()) + "  " + destination->Error());
        if (goOn == 0)
            return false;
    }
    return result;
}
