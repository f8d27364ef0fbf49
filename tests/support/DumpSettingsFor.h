#pragma once
// The settings of a dump writer call in a test.

#include "mysql/SDumpSettings.h"

#include <string>

namespace testsupport {

// Reads from source and writes to the file, or to the destination without one, logging into the
// task; the database is replayed under target (the database itself when target is empty). The
// other settings are SDumpSettings' own; a test changes what it needs.
SDumpSettings DumpSettingsFor(CSqlConnection* source, CSqlConnection* destination, CDumpFile* file,
                              CTaskItem& task, const std::string& database = "",
                              const std::string& lineEnd = "\n", int quote = 1,
                              const std::string& target = "");

} // namespace testsupport
