#pragma once
// The path of the export file of one entry of an export list.

#include "model/SExportOptions.h"
#include "model/SExportTables.h"

#include <cstddef>
#include <string>

// EXPORT_DIRECTORY, then DATABASE + "_" + TABLE_NAME (each cleaned as a file name, so the file
// always lies directly in the folder) and ".csv", ".xml", ".html" or ".txt" by EXPORT_FILE_TYPE
// (".txt" for any other value). A directory not ending in '/' gets one. Empty when the directory is
// empty or the index is outside the list.
std::string MakeExportFileName(const SExportOptions& options, const SExportTables& tables, std::size_t index);

// The folder of the export files: EXPORT_DIRECTORY without one trailing '/'.
std::string ExportFolderPath(const SExportOptions& options);
