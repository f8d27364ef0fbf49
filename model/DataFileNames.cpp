/*
 * Each name is the folder string with a fixed file name appended, so the folder must already end
 * in '/'; an empty folder yields the bare name.
 */
#include "model/DataFileNames.h"

std::string TaskListFileIn(const std::string& folder) {
    return folder + "tasks_pro.tsk";
}

std::string SystemOptionsFileIn(const std::string& folder) {
    return folder + "opt_pro.dll";
}

std::string ServerListFileIn(const std::string& folder) {
    return folder + "myserver.dll";
}

std::string RunnerLockFileIn(const std::string& folder) {
    return folder + platform::kRunnerLockFileName;
}

std::string ServiceLogFileIn(const std::string& folder) {
    return folder + "service.log";
}

std::string NewTasksFileIn(const std::string& folder) {
    return folder + "newtasks.tsk";
}
