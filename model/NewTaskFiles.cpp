#include "model/NewTaskFiles.h"

#include "model/TaskFileBaseName.h"

#include <algorithm>

bool TaskFileBaseInUse(const std::string& base, const std::vector<CTaskItem>& tasks) {
    return std::any_of(tasks.begin(), tasks.end(), [&](const CTaskItem& other) {
        return other.GetLogListFile() == base + ".log.list" || other.GetBackupHistoryFile() == base + ".his";
    });
}

std::string FreeTaskFileBase(const CTaskItem& task, const std::function<bool(const std::string&)>& inUse) {
    const std::string first = TaskFileBaseName(task.GetTaskName(), task.GetCreateTime());
    std::string base = first;
    for (int n = 2; inUse(base); ++n)
        base = first + "_" + std::to_string(n);
    return base;
}

void NameNewTaskFiles(CTaskItem& task, const std::vector<CTaskItem>& otherTasks) {
    const std::string base = FreeTaskFileBase(
        task, [&](const std::string& tried) { return TaskFileBaseInUse(tried, otherTasks); });
    task.SetLogListFile(base + ".log.list");
    task.SetBackupHistoryFile(base + ".his");
}
