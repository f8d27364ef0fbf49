#pragma once
// The base of the names of a task's log-list file ("<base>.log.list") and history file
// ("<base>.his"): the task name without carriage returns, line feeds, tabs and the characters
// \ / : * ? " < > |, trimmed, "Default" when nothing is left, followed by the creation time as
// "_YYYYMMDDhhmmss". A long name is cut (platform/FitFileName.h) so that the base with the longest
// ending its callers add, kTaskFileEndingRoom bytes, is still a file name.

#include "model/STaskTime.h"

#include <cstddef>
#include <string>

// The room left after the base: a number that makes it unique ("_99999") and ".log.list".
inline constexpr std::size_t kTaskFileEndingRoom = 15;

std::string TaskFileBaseName(const std::string& taskName, const STaskTime& created);
