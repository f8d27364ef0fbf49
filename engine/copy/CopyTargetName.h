#pragma once
// The name under which a copy to another database creates the database on the destination.

#include "platform/DateTime.h"

#include <string>

// DEST_DATABASE as the task holds it, with the macros replaced when expandMacros is set
// (case-sensitive, in this order): %TASKNAME% by the task name and %HOST% by the source host, each
// without ".", "\" and "/" and trimmed; %DATABASE% by the source database's name; %DATE% by the
// run's date as yyyymmdd and %TIME% by its time as hhmmss. Without expandMacros the text is taken
// as it stands, macros included.
std::string ExpandTargetDatabaseName(const std::string& destDatabase, bool expandMacros,
                                     const std::string& taskName, const std::string& host,
                                     const std::string& database, const platform::DateTime& runTime);
