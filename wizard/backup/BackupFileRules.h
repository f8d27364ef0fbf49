#pragma once
// The plain rules of the backup file pages: the proposed file and folder names, the file ending
// switch, and the tests a file or folder passes before a page stores it. Files and folders are
// tested by absolute path only; nothing changes the process's current folder, and testing a file
// never creates, truncates or deletes it.

#include "platform/DateTime.h"

#include <string>

// The task name fit to be a file name; "Default" when nothing is left. A name that had to be
// changed gets "_" and the time's year, month, day, hour, minute and second without leading zeros.
// A long name is cut (platform/FitFileName.h) to leave room for ".sql" and a compression's ending.
std::string DefaultBackupBaseName(const std::string& taskName, const platform::DateTime& now);

// `text` with its ".sql" or ".php" ending (any case) replaced by `ending`, or with `ending`
// appended when it has neither; an empty text stays empty.
std::string ReplaceFileEnding(const std::string& text, const std::string& ending);

// Whether a backup can write this file: an absolute path that is not a folder, in a folder that
// exists and may be written (the backup writes a temporary file there and renames it). An
// existing file passes untouched, whatever its own permissions.
bool IsFileCreatable(const std::string& path);

// The folder of an absolute file path when that folder does not exist (with its final '/'), to
// say why the file is refused; empty when it exists or the path is not absolute.
std::string MissingFolderOfFile(const std::string& path);

// Whether this absolute path is a folder that may be written, after making it when it is missing
// (one level: its parent must exist).
bool CreateFolderIfMissing(const std::string& path);

// The same with every missing level made (each with the folder mode of the one above it): the
// pages propose folders below a default folder that may not exist yet.
bool CreateFolderLevels(const std::string& path);

// A typed folder without the blanks around it, also those before its final '/'.
std::string TrimmedFolderText(const std::string& text);

// The folder to preselect in the folder chooser: the text without a final '/' (the root stays "/").
std::string FolderToBrowse(const std::string& text);

// The text with a '/' appended unless it ends in one.
std::string WithFinalSlash(const std::string& text);
