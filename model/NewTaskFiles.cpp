/*
 * Gives a new task's log list and history files the first base that TaskFileBaseTaken reports
 * free.
 */
#include "model/NewTaskFiles.h"

#include "model/TaskFileNames.h"

void NameNewTaskFiles(CTaskItem& task, const std::vector<CTaskItem>& otherTasks) {
    SetTaskFileBase(
        task, FreeTaskFileBase(task.GetTaskName(), task.GetCreateTime(),
                               [&](const std::string& base) { return TaskFileBaseTaken(base, otherTasks); }));
}
