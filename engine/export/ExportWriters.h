#pragma once
// The export file of one table: created once, a header, one piece per row and, for XML and HTML, a
// footer. The file type is EXPORT_FILE_TYPE: 1 CSV, 2 XML, 3 HTML, 4 TEXT; XML and HTML files are
// UTF-8 (the run reads their names and rows in it), and XML holds what it cannot carry in
// hexadecimal (XmlExportText.cpp). Each writer builds its
// piece in memory and appends it whole. They return false for an empty path and when the piece
// could not be written to the file.

#include "engine/export/CExportFile.h"
#include "engine/export/ExportText.h"
#include "engine/export/SExportColumn.h"
#include "model/SExportOptions.h"

#include <mysql.h>

#include <cstdint>
#include <string>
#include <vector>

// Starts the file for path (CExportFile::Open); false for an empty path or when it cannot be made.
bool CreateExportFile(CExportFile& file, const std::string& path);

// mysql gives the character set of the escaping of CSV and TEXT names. Nothing for a type other
// than 1 to 4.
bool WriteExportHeader(CExportFile& file, const std::string& path, const std::vector<SExportColumn>& columns,
                       const SExportOptions& options, MYSQL* mysql);

// row and lengths hold one value per column; mysql gives the character set of the escaping.
// Nothing for a type other than 1 to 4.
bool WriteExportRow(CExportFile& file, const std::string& path, ExportRow row, const unsigned long* lengths,
                    const std::vector<SExportColumn>& columns, const SExportOptions& options, MYSQL* mysql);

// The closing text of XML and HTML; nothing for the other types.
bool WriteExportFooter(CExportFile& file, const std::string& path, std::uint8_t fileType);
