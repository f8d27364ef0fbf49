#pragma once
// The backup files of a restore task as the restore file pages add, show and reorder them.

#include "model/SFileInfo.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The FILE_TYPE of a file name by its last three characters in any case: "sql" Sql, ".gz" Gzip,
// ".7z" SevenZip, "zip" Zip; none for anything else and for names of three characters or fewer.
std::optional<std::uint8_t> RestorePageFileType(const std::string& name);

// The entry of the file at `path`: its kind, name, full path, 64-bit size and local modification
// time (0 for the date and -1 for the time when the time cannot be converted). None when the
// file cannot be opened or read, or is not of a kind a restore reads.
std::optional<SFileInfo> ReadRestorePageFile(const std::string& path);

// The size column: whole KB, rounded down, from the full 64-bit size ("%1 KB" of the translation
// context "RestoreFileEntries").
QString FileSizeText(std::uint64_t bytes);

// Removes the entries at `rows` (any order, duplicates allowed); the others keep their order.
void RemoveRestoreFiles(std::vector<SFileInfo>& files, std::vector<int> rows);

// The index of the entry whose FILE_PATH equals `path` byte for byte, or -1.
int FindRestoreFile(const std::vector<SFileInfo>& files, const std::string& path);
