#pragma once
// The export file of one table: created once, a header, one piece per row and, for XML and HTML, a
// footer. The file type is EXPORT_FILE_TYPE (ExportFileType: CSV, XML, HTML, TEXT); every file is UTF-8 (the
// run reads names and rows in it), CSV and TEXT escape their values as CDelimitedEscaper.h says, and
// XML holds what it cannot carry in hexadecimal (XmlExportText.cpp). Each writer builds its
// piece in memory and appends it whole. They return false for an empty path and when the piece
// could not be written to the file.

#include "engine/export/CExportFile.h"
#include "engine/export/ExportText.h"
#include "engine/export/SExportColumn.h"
#include "model/SExportOptions.h"

#include <cstdint>
#include <string>
#include <vector>

// Starts the file for path in the export folder (a descriptor; CExportFile::Open, with the
// placement when one is given); false for an empty path or when it cannot be made.
bool CreateExportFile(CExportFile& file, int folder, const std::string& path,
                      CExportFile::Placement placement = {});

// Nothing for a type other than 1 to 4.
bool WriteExportHeader(CExportFile& file, const std::string& path, const std::vector<SExportColumn>& columns,
                       const SExportOptions& options);

// row and lengths hold one value per column. Nothing for a type other than 1 to 4.
bool WriteExportRow(CExportFile& file, const std::string& path, ExportRow row, const unsigned long* lengths,
                    const std::vector<SExportColumn>& columns, const SExportOptions& options);

// The closing text of XML and HTML; nothing for the other types.
bool WriteExportFooter(CExportFile& file, const std::string& path, std::uint8_t fileType);
