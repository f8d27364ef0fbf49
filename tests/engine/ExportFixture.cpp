/*
 * Builds the fixture the export tests share: the column list as the export classifies it, the rows
 * as the server returns them, and SQL to create and fill the table. It also builds the task
 * options and task items of an export, and the golden file paths. Columns(), Rows() and
 * kColumnDefinitions give the eight columns in one order, which InsertSql relies on because it
 * inserts values by position.
 */
#include "ExportFixture.h"

#include "engine/export/ResolveEscapeSequences.h"
#include "model/TaskCodes.h"

#include <string_view>

namespace exportfixture {

namespace {

const char* const kColumnDefinitions =
    "id INT NOT NULL PRIMARY KEY, `zip code` VARCHAR(20), price DECIMAL(6,2), note TEXT, created DATETIME, "
    "flags SET('a','b','c'), qty INT UNSIGNED, raw VARBINARY(8)";

std::string Bytes(const char* text, std::size_t length) {
    return std::string(text, length);
}

// Quotes a value as a single-quoted SQL string literal with backslash escapes. A nullopt gives the
// bare word NULL, so row 4 keeps its text NULL apart from a real NULL. Example: a'b\c becomes
// 'a\'b\\c'.
std::string SqlLiteral(const Value& value) {
    if (!value)
        return "NULL";
    std::string literal = "'";
    for (char c : *value) {
        switch (c) {
        case '\0':
            literal += "\\0";
            break;
        case '\n':
            literal += "\\n";
            break;
        case '\r':
            literal += "\\r";
            break;
        case '\x1a':
            literal += "\\Z";
            break;
        case '\\':
        case '\'':
            literal += '\\';
            literal += c;
            break;
        default:
            literal += c;
        }
    }
    return literal + "'";
}

} // namespace

std::vector<SExportColumn> Columns() {
    // id int(11), zip code varchar(20), price decimal(6,2), note text, created datetime,
    // flags set(...), qty int(10) unsigned, raw varbinary(8) (bytes)
    std::vector<SExportColumn> columns;
    // These are the field-type numbers as the classification gives them: qty is 3 like id, because
    // the word unsigned does not change the class.
    for (auto [name, type] : std::vector<std::pair<const char*, int>>{{"id", 3},
                                                                      {"zip code", 253},
                                                                      {"price", 0},
                                                                      {"note", 252},
                                                                      {"created", 12},
                                                                      {"flags", 248},
                                                                      {"qty", 3},
                                                                      {"raw", 253}}) {
        SExportColumn column;
        column.strName = name;
        column.nFieldType = type;
        // Only raw is a column of bytes; zip code has the same number, 253, but holds text.
        column.bBinary = std::string_view(name) == "raw";
        columns.push_back(column);
    }
    return columns;
}

// Each row holds eight values in column order, with nullopt for NULL.
std::vector<FixtureRow> Rows() {
    const Value null;
    // Bytes is needed for the first raw value because a C string would end at its leading NUL.
    return {
        {"1", "12345", "9.99", "a \"quoted\" & <tagged> text", "2024-01-02 03:04:05", "a,b", "7",
         Bytes("\0A\n\x1a", 4)},
        {"2", "  padded  ", "0.00", "line1\nline2\ttab", null, "", null, ""},
        {"3", null, null, "&lt; &amp;x back\\slash 'single'", "1999-12-31 23:59:59", "c", "0", null},
        {"4", "NULL", "-1.50", "null", null, null, "4294967295", "NULL"},
        {"5", "a b  c", null, "   ", null, null, null, "\x1a\r"},
        {"6", "Z\xC3\xBCrich", "12.00", "caf\xC3\xA9 \xE2\x82\xAC", "2000-02-29 00:00:00", "a,b,c", "42",
         "x"},
    };
}

std::string CreateTableSql(const std::string& table) {
    return "CREATE TABLE `" + table + "` (" + kColumnDefinitions + ") DEFAULT CHARSET=utf8mb4";
}

// Builds one INSERT of all the rows, each value passed through SqlLiteral and listed by position,
// so each row must match kColumnDefinitions in count and order.
std::string InsertSql(const std::string& table) {
    std::string sql = "INSERT INTO `" + table + "` VALUES ";
    bool firstRow = true;
    for (const FixtureRow& row : Rows()) {
        sql += firstRow ? "(" : ",(";
        firstRow = false;
        for (std::size_t i = 0; i < row.size(); ++i)
            sql += (i ? "," : "") + SqlLiteral(row[i]);
        sql += ")";
    }
    return sql;
}

// Only CSV and TEXT get a separator, enclosure, escape, line end and column names; XML and HTML
// get just the type and folder. The strings hold backslash sequences as typed, so \t here is two
// characters until ResolveExportEscapes turns it into a tab.
SExportOptions WizardOptions(std::uint8_t fileType, const std::string& folder) {
    SExportOptions options;
    options.EXPORT_FILE_TYPE = fileType;
    options.EXPORT_DIRECTORY = folder;
    if (fileType == ExportFileType::Csv || fileType == ExportFileType::Text) {
        options.FIELDS_TERMINATED = fileType == ExportFileType::Csv ? "," : "\\t";
        options.FIELDS_ENCLOSED = fileType == ExportFileType::Csv ? "\"" : "";
        options.FIELDS_ESCAPED = "\\\\";
        options.LINES_TERMINATED = "\\r\\n";
        options.ADD_COLUMN_NAMES = 1;
    }
    return options;
}

SExportOptions Options(std::uint8_t fileType) {
    // Resolving here gives the writers a real tab, CR LF and backslash.
    SExportOptions options = WizardOptions(fileType, "");
    ResolveExportEscapes(options);
    return options;
}

STableInfo Entry(const std::string& database, const std::string& table, std::uint8_t type) {
    STableInfo info;
    info.SELECTED = Selected::Whole;
    info.TABLE_TYPE = type;
    info.DATABASE = database;
    info.TABLE_NAME = table;
    return info;
}

CTaskItem ExportTask(const SMySQLServer& source, const std::vector<STableInfo>& entries,
                     const SExportOptions& options) {
    CTaskItem task;
    task.TASK_NAME = "export";
    task.TASK_TYPE = TaskType::ExportTables;
    task.LOG_LIST_FILE = "export.log.list";
    task.SOURCE_MYSQL_SERVER = source;
    task.EXPORT_OPTIONS = options;
    task.EXPORT_TABLES.ARRAY_EXPORT_TABLES = entries;
    return task;
}

// The file type indexes kExtensions, and slot 0 is unused: type 2 gives
// tests/engine/golden/fixture.xml under DORVANE_SOURCE_DIR.
std::string GoldenPath(std::uint8_t fileType) {
    static const char* const kExtensions[] = {"", "csv", "xml", "html", "txt"};
    return std::string(DORVANE_SOURCE_DIR) + "/tests/engine/golden/fixture." + kExtensions[fileType];
}

} // namespace exportfixture
