/*
 * Builds the sample database and reads its contents back, so that tests can compare the contents
 * before and after a run. SampleStatements makes the tables, FillSample runs those statements on a
 * server, and SampleContents queries the rows ordered by id together with the checksums.
 * ReplayInto rebuilds a database from dump files, and ExportedContents parses export files into
 * the same Contents shape. DropAtEnd removes a database when it goes out of scope.
 */
#include "SampleContent.h"

#include "support/ExportReadBack.h"

#include "engine/export/MakeExportFileName.h"
#include "engine/export/ResolveEscapeSequences.h"
#include "support/TempFolder.h"

#include <utility>

namespace endtoend {

using testsupport::Row;
using testsupport::TestServer;

const std::vector<std::string>& SampleTables() {
    static const std::vector<std::string> tables{"items", "tags"};
    return tables;
}

// After C++ escaping, the SQL text holds '', \\, \n and \t, which the server reads as a quote, a
// backslash, a line break and a tab.
std::vector<std::string> SampleStatements(const std::string& qualifier) {
    return {
        "CREATE TABLE " + qualifier +
            "`items` (id INT PRIMARY KEY, name VARCHAR(40) NOT NULL, price DECIMAL(8,2), note TEXT) "
            "DEFAULT CHARSET=utf8mb4",
        "INSERT INTO " + qualifier +
            "`items` VALUES (1, 'plain', 12.50, 'first'), (2, 'O''Brien, \"quoted\"', 0.99, NULL), "
            "(3, 'back\\\\slash', NULL, 'two\\nlines'), (4, 'Z\xC3\xBCrich \xE2\x82\xAC', 1000.00, "
            "'tab\\there')",
        "CREATE TABLE " + qualifier +
            "`tags` (id INT PRIMARY KEY, tag VARCHAR(10) NOT NULL) DEFAULT CHARSET=utf8mb4",
        "INSERT INTO " + qualifier + "`tags` VALUES (1, 'red'), (2, 'green'), (3, 'blue')",
    };
}

void FillSample(TestServer& server, const std::string& database) {
    // The database's own character set is the one exports detect for its tables.
    server.Exec("ALTER DATABASE `" + database + "` CHARACTER SET utf8mb4");
    // The qualifier places every table in the named database, whatever database the connection
    // currently uses.
    for (const std::string& statement : SampleStatements("`" + database + "`."))
        server.Exec(statement);
}

namespace {

bool HasTable(TestServer& server, const std::string& database, const std::string& table) {
    return server.Scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + database +
                         "' AND TABLE_NAME = '" + table + "'") == "1";
}

} // namespace

Contents SampleContents(TestServer& server, const std::string& database) {
    Contents contents;
    // A missing table still gets its key, with an empty vector, so two Contents compare table by
    // table even when one side lacks a table.
    for (const std::string& table : SampleTables())
        contents[table] = HasTable(server, database, table)
                              ? server.Query("SELECT * FROM `" + database + "`.`" + table + "` ORDER BY id")
                              : std::vector<Row>{};
    contents["#checksums"] = testsupport::TableChecksums(server, database);
    return contents;
}

bool ReplayInto(TestServer& server, const std::string& database, const std::vector<std::string>& files,
                std::string& error) {
    // Dropping and creating first keeps tables from an earlier replay out of the result. The files
    // run in the given order, and the first nonzero exit stops the replay, quoting at most 3,000
    // characters of that file.
    server.Exec("DROP DATABASE IF EXISTS `" + database + "`");
    server.Exec("CREATE DATABASE `" + database + "`");
    for (const std::string& file : files)
        if (server.RunClientOnFile(file, database) != 0) {
            error = "the client failed on " + file + ":\n" + testsupport::ReadWholeFile(file).substr(0, 3000);
            return false;
        }
    return true;
}

Contents ExportedContents(const SExportOptions& options, const SExportTables& tables) {
    // The caller's options stay unchanged. The resolved copy is used both to build each file name
    // and to read the file.
    SExportOptions resolved = options;
    ResolveExportEscapes(resolved);
    Contents contents;
    for (std::size_t i = 0; i < tables.ARRAY_EXPORT_TABLES.size(); ++i) {
        const std::string path = MakeExportFileName(resolved, tables, i);
        exportreadback::ExportContents read;
        std::string error;
        // operator[] makes the entry before reading, so a table whose file holds no rows still
        // appears with an empty vector.
        std::vector<Row>& rows = contents[tables.ARRAY_EXPORT_TABLES[i].TABLE_NAME];
        if (exportreadback::ReadExportFile(testsupport::ReadWholeFile(path), resolved, read, error)) {
            for (const auto& values : read.rows) {
                Row& row = rows.emplace_back();
                for (const exportreadback::Value& value : values)
                    row.push_back(value.value_or("NULL"));
            }
        } else
            rows = {{path + ": " + error}};
    }
    return contents;
}

Contents ExpectedExport(TestServer& server, const std::string& database) {
    Contents contents = SampleContents(server, database);
    contents.erase("#checksums");
    return contents;
}

DropAtEnd::DropAtEnd(TestServer& server, std::string database)
    : m_server(server), m_database(std::move(database)) {}

// IF EXISTS lets the drop run whether or not the task made the database.
DropAtEnd::~DropAtEnd() {
    m_server.Exec("DROP DATABASE IF EXISTS `" + m_database + "`");
}

} // namespace endtoend
