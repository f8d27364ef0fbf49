#include "mysql/FourByteDefaults.h"

#include "mysql/DumpNames.h"
#include "mysql/DumpObjectSettings.h"
#include "mysql/FirstValue.h"

#include <utility>
#include <vector>

namespace {

// Columns (from 0) of the query of the shown defaults.
enum { kColumnName, kShownDefault };

// The columns of the table whose shown literal default may have lost a 4-byte character, with that
// default as shown.
std::vector<std::pair<std::string, std::string>>
ColumnsWithLostCharacters(CSqlConnection& source, const std::string& database, const std::string& table) {
    std::vector<std::pair<std::string, std::string>> columns;
    std::unique_ptr<CSqlResult> shown = QueryStored(
        source, "SELECT COLUMN_NAME, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" +
                    source.EscapeString(database) + "' AND TABLE_NAME = '" + source.EscapeString(table) +
                    "' AND COLUMN_DEFAULT LIKE '''%?%''' AND CHARACTER_SET_NAME IN ('utf8mb4', 'utf16', "
                    "'utf16le', 'utf32', 'gb18030')");
    while (shown && shown->FetchRow())
        columns.emplace_back(shown->Text(kColumnName), shown->Text(kShownDefault));
    return columns;
}

} // namespace

std::string WithFourByteDefaults(CSqlConnection& source, const std::string& database,
                                 const std::string& table, std::string create) {
    if (create.find('?') == std::string::npos)
        return create;
    for (const auto& [column, shown] : ColumnsWithLostCharacters(source, database, table)) {
        // A row that is not there gives each column its default.
        const std::optional<std::string> value = FirstValue(
            source, "SELECT DEFAULT(" + QuoteName(column, 1) + ") FROM (SELECT 1) AS one LEFT JOIN " +
                        QuoteName(database, 1) + "." + QuoteName(table, 1) + " ON FALSE");
        if (!value)
            continue;
        const std::string literal = "'" + source.EscapeString(*value) + "'";
        const std::size_t line = create.find("\n  " + QuoteName(column, 1) + " ");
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
