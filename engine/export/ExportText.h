#pragma once
// The text of the export file types: each function appends one whole piece (header, row, footer) of
// its file type to out. Rows are one value per column, NULL as a null pointer, with the byte lengths
// the client library reports. Values are written whole, as the server sent them (in UTF-8).

#include "engine/export/SExportColumn.h"
#include "model/SExportOptions.h"

#include <string>
#include <vector>

using ExportRow = const char* const*;

// CSV (enclosed names) and TEXT (plain names): the line of column names when ADD_COLUMN_NAMES is 1,
// each name escaped as a text value is.
void AppendDelimitedHeader(std::string& out, const std::vector<SExportColumn>& columns,
                           const SExportOptions& options, bool encloseNames);
// CSV and TEXT: every value enclosed and escaped (CDelimitedEscaper.h), separated by
// FIELDS_TERMINATED, ended by LINES_TERMINATED.
void AppendDelimitedRow(std::string& out, ExportRow row, const unsigned long* lengths,
                        std::size_t columnCount, const SExportOptions& options);

void AppendXmlHeader(std::string& out, const std::vector<SExportColumn>& columns);
void AppendXmlRow(std::string& out, ExportRow row, const unsigned long* lengths,
                  const std::vector<SExportColumn>& columns);
void AppendXmlFooter(std::string& out);

void AppendHtmlHeader(std::string& out, const std::vector<SExportColumn>& columns);
void AppendHtmlRow(std::string& out, ExportRow row, const unsigned long* lengths,
                   const std::vector<SExportColumn>& columns);
void AppendHtmlFooter(std::string& out);
