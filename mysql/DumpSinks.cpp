/*
 * The two ends a statement list can go to: a dump file, written statement by statement with
 * terminator and line end, or a destination connection, handed to CStatementRunner.
 */
#include "mysql/DumpSinks.h"

#include "mysql/CStatementRunner.h"

namespace {

bool IsComment(const std::string& statement) {
    return statement.compare(0, 2, "--") == 0;
}

} // namespace

bool WriteStatementsToFile(CDumpFile* file, const std::vector<std::string>& statements,
                           const std::string& terminator, const std::string& lineEnd) {
    if (!file)
        return false;
    for (const std::string& statement : statements) {
        file->Write(statement);
        // A "--" comment or a statement under two characters gets no terminator. The bare
        // "DELIMITER " does get one, which is how it names the new delimiter.
        if (statement.size() >= 2 && !IsComment(statement))
            file->Write(terminator);
        file->Write(lineEnd);
    }
    return !file->Failed();
}

bool ExecuteStatements(CSqlConnection* destination, const std::vector<std::string>& statements, int goOn,
                       IRunLog& log, std::uint64_t mostStatementBytes) {
    if (!destination)
        return false;
    CStatementRunner runner(*destination, log, mostStatementBytes);
    // The runner is given its own copy of the list.
    return runner.Run(std::vector<std::string>(statements), goOn, false);
}
