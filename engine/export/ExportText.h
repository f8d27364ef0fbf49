#pragma once
// The text of the export file types: each function appends one whole piece (header, row, footer) of
// its file type to out. Rows are one value per column, NULL as a null pointer, with the byte lengths
// the client library reports.

#include "engine/export/SExportColumn.h"
#include "model/SExportOptions.h"

#include <mysql.h>

#include <string>
#include <vector>

using ExportRow = const char* const*;

// CSV (enclosed names) and TEXT (plain names): the line of column names when ADD_COLUMN_NAMES is 1,
// each name escaped as a text value is; mysql gives the character set of the escaping.
void AppendDelimitedHeader(std::string& out, std::string& cell, const std::vector<SExportColumn>& columns,
                           const SExportOptions& options, bool encloseNames, MYSQL* mysql);
// CSV and TEXT: every value enclosed, separated by FIELDS_TERMINATED, ended by LINES_TERMINATED.
void AppendDelimitedRow(std::string& out, std::string& cell, ExportRow row, const unsigned long* lengths,
                        const std::vector<SExportColumn>& columns, const SExportOptions& options,
                        MYSQL* mysql);

void AppendXmlHeader(std::string& out, const std::vector<SExportColumn>& columns);
void AppendXmlRow(std::string& out, std::string& cell, ExportRow row, const unsigned long* lengths,
                  const std::vector<SExportColumn>& columns, MYSQL* mysql);
void AppendXmlFooter(std::string& out);

void AppendHtmlHeader(std::string& out, const std::vector<SExportColumn>& columns);
void AppendHtmlRow(std::string& out, std::string& cell, ExportRow row, const unsigned long* lengths,
                   const std::vector<SExportColumn>& columns, MYSQL* mysql);
void AppendHtmlFooter(std::string& out);
