#pragma once
// The settings of a run's dump (SDumpSettings), made in this one place for the backup to SQL files,
// the copy to another server or database and the tests that dump as a run does.
//
// The dump reads from source and goes to the file, or to the destination connection without one;
// the destination's error lines go to log, and the dump ends once mustEnd says so (empty: never).
// Besides what the run has (SDumpRun), it takes:
//   - the source's version and version text, and the destination's version when the dump goes there
//     (a file reaches every version);
//   - the line end "\n" when USE_LINE_RETURN is 1 and the dump goes to a file, "\r\n" otherwise;
//   - names quoted unless QUOTE_NAMES is 0 and the dump goes to a file: statements sent to a server
//     never reach a text;
//   - below kDumpVersionCharacterSets on either server, no SET NAMES in the header (ADD_SET_NAMES 0)
//     and SHOW CREATE texts read as they come (binary 0). Without a source (a header and a footer
//     alone) no version is known and nothing is switched off.
// The database being written is set by the walk of the dump order (CDumpOrder).

#include "engine/SDumpRun.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"
#include "mysql/IRunLog.h"
#include "mysql/SDumpSettings.h"

#include <functional>

SDumpSettings DumpSettingsForRun(const SDumpRun& run, CSqlConnection* source, CDumpFile* file,
                                 CSqlConnection* destination, IRunLog& log, std::function<bool()> mustEnd);
