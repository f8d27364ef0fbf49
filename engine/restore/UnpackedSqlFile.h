#pragma once
// Which file of an unpacked archive a restore reads.

#include <string>

// In the folder open as `folder` (an archive unpacked with its stored folders): the file named
// `expectedName` (the archive's name without its extension, "x.sql" of "x.sql.7z") when it is there;
// else the archive's one file whose name ends in ".sql" (in any case, in any of its folders). The
// folder is read through its descriptor, and a link is never taken nor followed. The file's path
// below the folder ("x.sql", "dump/y.sql"), or empty with `problem` set to why: the archive holds a
// link in place of the file, or it holds no file of that name and no, or more than one, ".sql" file
// (named).
std::string FindUnpackedSqlFile(int folder, const std::string& expectedName, std::string& problem);
