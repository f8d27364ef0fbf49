#pragma once
// A task list names each task's backup history file (History/) and log list file (Logs/). Two tasks
// that name one file would each read it whole and write it over each other's: the file belongs to
// the first task of the list that names it. A later task that names a file an earlier one named
// (the same bare name in the same folder, or another hard link of that file) gets a file of its own
// instead, named as a new task's file is (model/TaskFileNames.h) and not in the folder yet; it starts
// with an empty history or log list, and one warning line in its log says which file was named by
// another task too.

#include "model/CTaskItem.h"

#include <vector>

// Gives every task of the list, in order, history and log list files no earlier task names. The
// names must be bare file names already; an empty name is no file and is left as it is.
void NameSharedTaskFilesAnew(std::vector<CTaskItem>& tasks);
