#pragma once
// The base of the names of a task's log-list file ("<base>.log.list") and history file
// ("<base>.his"): the task's file stem followed by the creation time as "_YYYYMMDDhhmmss". The stem
// is the task name without carriage returns, line feeds, tabs and the characters
// \ / : * ? " < > |, without white space at either end and dots at its start (never the name of a
// hidden file), "Default" when nothing but dots and white space is left. A long name is cut
// (platform/FitFileName.h) so that the base with the longest ending its callers add, kTaskFileEndingRoom
// bytes, is still a file name.

#include "model/STaskTime.h"

#include <cstddef>
#include <string>

// The room left after the base: a number that makes it unique ("_99999") and ".log.list".
inline constexpr std::size_t kTaskFileEndingRoom = 15;

std::string TaskFileStem(const std::string& taskName);

// The creation time as it ends a base: "_YYYYMMDDhhmmss".
std::string TaskFileStamp(const STaskTime& created);

std::string TaskFileBaseName(const std::string& taskName, const STaskTime& created);
