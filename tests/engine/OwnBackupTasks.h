#pragma once
// Backup (type 1) and restore (type 6) tasks of the round-trip tests, run once by a task server.

#include "engine/CTaskServer.h"
#include "model/CTaskItem.h"
#include "model/SDatabaseInfo.h"
#include "support/TestServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace owntasks {

// A Manual backup to SQL files of the databases on the server into the folder, with the default
// options otherwise; its log list and history files are named after the task.
CTaskItem BackupTask(const std::string& name, const testsupport::TestServer& source,
                     const std::vector<SDatabaseInfo>& databases, const std::string& folder);

// A Manual restore onto the server, with no files yet.
CTaskItem RestoreTask(const std::string& name, const testsupport::TestServer& destination);
// Appends a file of the type (0 SQL, 1 gzip, 2 7z, 3 zip) to the restore's files.
void AddRestoreFile(CTaskItem& restore, const std::string& path, std::uint8_t type);

// Adds the task to the task server (with history and log list files of its own when the server
// holds tasks already: testsupport::NameTaskFilesApart), runs it once to its end and returns it as
// it is then.
CTaskItem RunOnce(CTaskServer& server, CTaskItem task);

} // namespace owntasks
