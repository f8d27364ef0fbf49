/*
 * Chooses the one base both of a new task's file names share, testing candidates against the files
 * of the other tasks, the plain base first.
 */
#include "wizard/sheets/NewTaskFiles.h"

#include "model/TaskFileBaseName.h"

#include <algorithm>

namespace {

bool BaseInUse(const std::string& base, const std::vector<CTaskItem>& tasks) {
    return std::any_of(tasks.begin(), tasks.end(), [&](const CTaskItem& other) {
        // A clash on either file rules the base out, so both names of the new task always keep one
        // common base.
        return other.GetLogListFile() == base + ".log.list" || other.GetBackupHistoryFile() == base + ".his";
    });
}

} // namespace

void NameNewTaskFiles(CTaskItem& task, const std::vector<CTaskItem>& otherTasks) {
    const std::string first = TaskFileBaseName(task.GetTaskName(), task.GetCreateTime());
    std::string base = first;
    // For example, with base B, and B and B_2 taken by other tasks, the loop stops at B_3.
    for (int n = 2; BaseInUse(base, otherTasks); ++n)
        base = first + "_" + std::to_string(n);
    task.SetLogListFile(base + ".log.list");
    task.SetBackupHistoryFile(base + ".his");
}
