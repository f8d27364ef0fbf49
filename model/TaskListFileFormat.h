#pragma once
// The task list file (root VANTOREL_DVN_TASK_LIST, one TASK_ITEM per task) as a list of tasks.
// The task server's side (SaveTaskList, LoadTaskList, ReadTaskListXml and g_TaskListFileLock)
// is in engine/TaskServerTaskList.h; this part knows nothing of the task server.

#include "model/CTaskItem.h"

#include <cstdint>
#include <string>
#include <vector>

// The task list of the data folder: TaskListFileIn(DataFolderPath()).
std::string TaskListFilePath();

// Writes the backup history and log list files of the lists the tasks hold from an older task list
// (m_HistoryHeld, m_LogListHeld; every other file stays as it is), then the task list file itself
// with one TASK_ITEM per task in order. The history and log list results are not part of the
// result: true when the task list file was written; false leaves the old file as it was.
bool WriteTaskListFile(const std::string& path, const std::vector<CTaskItem>& tasks);
// The task list file alone: the tasks' history and log list files are left as they are (the
// runner of the tasks writes them).
bool WriteTaskListItems(const std::string& path, const std::vector<CTaskItem>& tasks);

// Whether the task list file of the tasks would be larger than a task list is read
// (kMostTaskListBytes): a save of it fails.
bool TaskListOverBound(const std::vector<CTaskItem>& tasks);

// How many tasks this process has written out as the task list file holds them (by a save, or as
// TaskItemText): the tests' count of what a stop or a comparison costs.
std::uint64_t TasksWrittenOut();

// The TASK_ITEM element of one task as the task list file holds it, as text: two tasks with the same
// text are saved alike (their history and log list aside).
std::string TaskItemText(const CTaskItem& task);

// Reads every TASK_ITEM into a task that starts from the defaults, in document order; the names of
// the history and log list files are reduced to bare file names, a file an earlier task of the list
// names already is named anew for the later one (model/SharedTaskFiles.h). Those files are not
// read: they are read when used (model/TaskFileLists.h). True when the file was read, also when it
// holds no task; false, with tasks unchanged, when it cannot be read or decoded. namesAsRead (when
// given) tells whether every file name stayed as the file has it.
bool ReadTaskListFile(const std::string& path, std::vector<CTaskItem>& tasks, bool* namesAsRead = nullptr);
