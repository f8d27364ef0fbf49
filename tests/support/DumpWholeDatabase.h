#pragma once
// One database written in the layout of a whole dump (mysql/DumpLayout.h), as the backups write
// it: header, tablespaces, database section, each table's structure, rows and triggers, the views'
// stand-ins and definitions, functions, procedures, events, footer.

#include "model/SBackupOptions.h"
#include "model/SMySQLServer.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"
#include "mysql/IRunLog.h"

#include <string>
#include <vector>

namespace testsupport {

// Selects the database on the source and writes it under the options to the file or the
// destination, created and used on replay as target, with the settings a run makes of them
// (DumpSettingsForRun) and the destination's error lines in log. Returns the names of the steps
// that failed (empty when all succeeded).
std::vector<std::string> DumpDatabaseLayout(CSqlConnection& source, CSqlConnection* destination,
                                            CDumpFile* file, const SMySQLServer& server,
                                            const std::string& database, const std::string& target,
                                            const SBackupOptions& options, IRunLog& log);

} // namespace testsupport
