#pragma once
// The base of the names of a task's log-list file ("<base>.log.list") and history file
// ("<base>.his"): the task name without carriage returns, line feeds, tabs and the characters
// \ / : * ? " < > |, trimmed, "Default" when nothing is left, followed by the creation time as
// "_YYYYMMDDhhmmss".

#include "model/STaskTime.h"

#include <string>

std::string TaskFileBaseName(const std::string& taskName, const STaskTime& created);
