#pragma once
// A small table of our own with the values that exercise the export formats: quotes, ampersands,
// angle brackets, references already in the text, white space at the ends, the word NULL, control
// characters, binary bytes, UTF-8, an unsigned type and a column name with a space. The golden
// files under golden/ are its exports.

#include "engine/export/SExportColumn.h"
#include "model/CTaskItem.h"
#include "model/SExportOptions.h"
#include "model/SMySQLServer.h"
#include "model/STableInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace exportfixture {

using Value = std::optional<std::string>; // nullopt is SQL NULL
using FixtureRow = std::vector<Value>;

// The columns as the export classifies the table's SHOW COLUMNS.
std::vector<SExportColumn> Columns();
// The rows as the server returns them, in primary-key order.
std::vector<FixtureRow> Rows();
// CREATE TABLE and INSERT of the fixture under the given (unquoted) table name.
std::string CreateTableSql(const std::string& table);
std::string InsertSql(const std::string& table);

// The options as the task wizard stores them, escape sequences as typed: for CSV a comma, double
// quotes and CR LF, for TEXT a tab, no enclosure and CR LF, both with column names.
SExportOptions WizardOptions(std::uint8_t fileType, const std::string& folder);
// The options the golden files were written with: the wizard's, resolved as a run resolves them.
SExportOptions Options(std::uint8_t fileType);
// An entry of an export list, chosen (type 1 table, 2 view).
STableInfo Entry(const std::string& database, const std::string& table, std::uint8_t type = 1);

// An export task of the entries from the server with the options, named "export".
CTaskItem ExportTask(const SMySQLServer& source, const std::vector<STableInfo>& entries,
                     const SExportOptions& options);

// The golden file of a file type: golden/fixture.csv, .xml, .html, .txt.
std::string GoldenPath(std::uint8_t fileType);

} // namespace exportfixture
