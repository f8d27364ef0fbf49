#pragma once
// The files a task keeps in the data folder, as the task commands delete and name them. Every name
// taken from a task becomes a bare file name inside its sub-folder first (DataFolder.h), so a task
// list from elsewhere cannot reach a file outside the data folder.

#include "model/CTaskItem.h"
#include "model/STaskTime.h"

#include <functional>
#include <string>
#include <vector>

// Deletes the file when it is a regular file (never a link or a folder); true when it is gone.
bool DeleteRegularFile(const std::string& path);

// Deletes the log files ("Logs") and the history file ("History") of each removed task, but never a
// file that a kept task names too (its history, or a log its log list holds). Their log-list files stay.
void DeleteTaskFiles(const std::vector<CTaskItem>& removed, const std::vector<CTaskItem>& kept);

// A copy of the task named name + "_Copy", created at created, with log-list and history file names
// of its own and an empty backup history, log list and pending log: deleting or pruning the copy
// never touches the files of the task it was made from. The file base name is FreeTaskFileBase's
// (model/TaskFileNames.h) while taken says the base is taken.
CTaskItem CopyOfTask(const CTaskItem& task, const STaskTime& created,
                     const std::function<bool(const std::string& base)>& taken);
