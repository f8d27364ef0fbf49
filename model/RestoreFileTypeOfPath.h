#pragma once
// What a file to restore is, by the ending of its name: the one rule that the restore pages, the
// restore of a backup run, dorvane-run --restore and the restore run itself all ask.

#include <cstdint>
#include <string>

// The RestoreFileType of a file by the last three characters of its path, in lower case:
// "sql" Sql, ".gz" Gzip, ".7z" SevenZip, "zip" Zip, anything else FromHistory.
std::uint8_t RestoreFileTypeOfPath(const std::string& path);
