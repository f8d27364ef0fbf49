#pragma once
// The settings of a dump writer call in a test.

#include "mysql/IRunLog.h"
#include "mysql/SDumpSettings.h"

#include <string>

namespace testsupport {

// The settings a run makes (DumpSettingsForRun) of the default task options, reading from source and
// writing to the file, or to the destination without one, with its error lines in log; the writer
// test chooses the line end and the quote flag, and writes the database, replayed under target
// (the database itself when target is empty). A test changes what else it needs.
SDumpSettings DumpSettingsFor(CSqlConnection* source, CSqlConnection* destination, CDumpFile* file,
                              IRunLog& log, const std::string& database = "",
                              const std::string& lineEnd = "\n", int quote = 1,
                              const std::string& target = "");

} // namespace testsupport
