#pragma once
// The path of the export file of one entry of an export list.

#include "model/SExportOptions.h"
#include "model/SExportTables.h"

#include <cstddef>
#include <string>
#include <vector>

// EXPORT_DIRECTORY, then DATABASE + "_" + TABLE_NAME (each cleaned as a file name, so the file
// always lies directly in the folder), a `number` other than 0 as "_2", and ".csv", ".xml", ".html"
// or ".txt" by EXPORT_FILE_TYPE (".txt" for any other value). The name is cut before its number
// and extension, at a whole character, to the bytes a file name may hold (platform/FitFileName.h).
// A directory not ending in '/' gets one. Empty when the directory is empty or the index is outside
// the list.
std::string MakeExportFileName(const SExportOptions& options, const SExportTables& tables, std::size_t index,
                               unsigned number = 0);

// The path of every entry of the list in one run, so that no file of the run takes the place of
// another: MakeExportFileName, numbered (2, 3, ...) where an earlier entry has the same name or one
// that differs only in the case of ASCII letters (CRunFileNames). The plain names of all entries
// come first: a numbered name never takes the plain name of a later entry.
std::vector<std::string> MakeExportFileNames(const SExportOptions& options, const SExportTables& tables);

// The folder of the export files: EXPORT_DIRECTORY without one trailing '/'.
std::string ExportFolderPath(const SExportOptions& options);
