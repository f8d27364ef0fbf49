#pragma once
// The names a data folder holds, each spelled here only: every other place names a sub-folder or a
// file of it through these. A folder ends in '/' (an empty one gives the bare name).

#include "platform/RunnerLockFile.h"

#include <array>
#include <string>

// The sub-folders, as bare names: the default backup folder, the task logs and log lists, the
// backup histories.
inline constexpr char kDataSubFolder[] = "Data";
inline constexpr char kLogsSubFolder[] = "Logs";
inline constexpr char kHistorySubFolder[] = "History";
// Every sub-folder, as the start makes them.
inline constexpr std::array<const char*, 3> kDataFolderSubFolders{kDataSubFolder, kLogsSubFolder,
                                                                  kHistorySubFolder};

// The task list: folder + `tasks_pro.tsk`.
std::string TaskListFileIn(const std::string& folder);
// The options: folder + `opt_pro.dll`.
std::string SystemOptionsFileIn(const std::string& folder);
// The saved connections: folder + `myserver.dll`.
std::string ServerListFileIn(const std::string& folder);
// The runner's lock: folder + `runner.lock` (spelled in platform/RunnerLockFile.h, below model).
std::string RunnerLockFileIn(const std::string& folder);
// The log of the service and of the start: folder + `service.log`.
std::string ServiceLogFileIn(const std::string& folder);
// The copy of the task list a new task is saved into besides: folder + `newtasks.tsk`.
std::string NewTasksFileIn(const std::string& folder);
