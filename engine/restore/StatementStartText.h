#pragma once
// Where a statement of an SQL file starts, as a run log names it: "line 12: CREATE PROCEDURE p() ..."
// (its line, numbered from 1, and the first characters of that line from the statement on).

#include "platform/ChildProcess.h"
#include "platform/ExclusiveFile.h"

#include <cstdint>
#include <string>

// The text for the statement that starts at byte offset of the file; the file position is left
// anywhere. Empty when the file cannot be read up to there, and when the stop check, asked before
// every block of the file up to there, says stop.
std::string StatementStartText(platform::ExclusiveFile& file, std::int64_t offset,
                               const platform::StopCheck& stop = {});
