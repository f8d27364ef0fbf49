#include "mysql/FourByteDefaults.h"

#include "mysql/DumpNames.h"
#include "mysql/DumpObjectSettings.h"
#include "mysql/FirstValue.h"

#include <vector>

namespace {

// Columns (from 0) of the query of the shown columns.
enum { kColumnName, kShownDefault, kListed };

// A column of a character set that holds 4-byte characters where the server may show a question
// mark for one: in its literal default, or, for an ENUM or SET column, in its values.
struct SShownColumn {
    std::string name;
    std::string shownDefault;
    bool listed = false; // an ENUM or SET column
};

std::vector<SShownColumn> ColumnsWithLostCharacters(CSqlConnection& source, const std::string& database,
                                                    const std::string& table) {
    std::vector<SShownColumn> columns;
    std::unique_ptr<CSqlResult> shown = QueryStored(
        source, "SELECT COLUMN_NAME, COLUMN_DEFAULT, DATA_TYPE IN ('enum', 'set') FROM "
                "information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                    source.EscapeString(database) + "' AND TABLE_NAME = '" + source.EscapeString(table) +
                    "' AND CHARACTER_SET_NAME IN ('utf8mb4', 'utf16', 'utf16le', 'utf32', 'gb18030') AND "
                    "(COLUMN_DEFAULT LIKE '''%?%''' OR (DATA_TYPE IN ('enum', 'set') AND COLUMN_TYPE LIKE "
                    "'%?%'))");
    while (shown && shown->FetchRow())
        columns.push_back(
            {shown->Text(kColumnName), shown->Text(kShownDefault), shown->Text(kListed) == "1"});
    return columns;
}

} // namespace

std::string WithFourByteDefaults(CSqlConnection& source, const std::string& database,
                                 const std::string& table, std::string create, IRunLog* log) {
    if (create.find('?') == std::string::npos)
        return create;
    for (const SShownColumn& column : ColumnsWithLostCharacters(source, database, table)) {
        if (column.listed) {
            // Its default must stay one of its values as the text shows them.
            if (log)
                log->LogWarning(FourByteValuesWarning(database, table, column.name));
            continue;
        }
        // A row that is not there gives each column its default.
        const std::optional<std::string> value = FirstValue(
            source, "SELECT DEFAULT(" + QuoteName(column.name, 1) + ") FROM (SELECT 1) AS one LEFT JOIN " +
                        QuoteName(database, 1) + "." + QuoteName(table, 1) + " ON FALSE");
        if (!value)
            continue;
        const std::string literal = "'" + source.EscapeString(*value) + "'";
        const std::string& shown = column.shownDefault;
        const std::size_t line = create.find("\n  " + QuoteName(column.name, 1) + " ");
        if (literal == shown || line == std::string::npos)
            continue;
        const std::size_t lineEnd = create.find('\n', line + 1);
        const std::string clause = " DEFAULT " + shown;
        const std::size_t at = create.find(clause, line);
        if (at != std::string::npos && at < lineEnd)
            create.replace(at + clause.size() - shown.size(), shown.size(), literal);
    }
    return create;
}

std::string FourByteValuesWarning(const std::string& database, const std::string& table,
                                  const std::string& column) {
    return "The column " + column + " of the table " + database + "." + table +
           " lists a value with a question mark, which may stand for a 4-byte character the server cannot "
           "show: rows holding such a value do not come back from the dump as they are.";
}
