#pragma once
// The task list file of the task server: `tasks_pro.tsk` in the data folder, and any ".tsk" file the
// user names. The file format and the reading into a list of tasks are model/TaskListFileFormat.h; here
// the list meets g_TaskServer.
//
// A task list file that failed to load in this run (it exists but could not be read as a task
// list: damaged, truncated, of an unknown first value, or an older layout that is damaged) is never
// overwritten or deleted by this run: SaveTaskList on its path returns 0 and leaves it, until a later load of
// the same path succeeds or its original is kept aside (the desktop program's start does so at once,
// engine/RunnerStart.h).

#include "platform/CriticalSection.h"

#include <cstdint>
#include <string>

// Held for the whole of every SaveTaskList and LoadTaskList; guards the task list files only.
extern platform::CriticalSection g_TaskListFileLock;

// With no task deletes the file (1 when it is gone or was never there, 0 when it stays);
// otherwise writes every task's history and log list files and then the task list file (each
// TASK_ITEM from a copy of the live task taken under its lock). A file of an older layout at path
// has its original kept as "<path>.bak" first (model/KeptDataFiles.h), whichever program or
// command saves. 1 when written, 0 for an empty path, a file that failed to load in this run, an
// older file whose copy cannot be kept, or a failed write or removal (the old file then stays, and
// errno tells why the write or removal failed).
// The task list of all users that this program edits without running its tasks
// (engine/SharedTaskListEdit.h) is refused here: 0, the file left as it is.
int SaveTaskList(const std::string& path);
// As SaveTaskList when the tasks changed, for a stop: 1 without reading or writing anything when the
// file at path is the one this program last read or wrote there in the current layout and no task
// was edited since (model/TaskEdits.h: the run state a start or a run sets anew is no edit), with no
// history or log list of an older task list held: a list unchanged is not written again, nor written
// out to tell, and one that read as no task (a newer or damaged layout of elements this program does
// not know) is not removed. An edit undone since still writes the list.
int SaveTaskListIfChanged(const std::string& path);
// As SaveTaskList, but a list without tasks is written as a file that holds none: a copy of the list
// in a file the user chose, or kept aside at a log-out, is there to say that every task was removed
// (the data folder's list says it by being gone). 1 only when the file is written.
// Tasks that do not run here (model/DataFolderUse.h TasksRunHere) are copied as the task list file alone,
// their history and log list files left as their runner wrote them, and never over the data folder's task
// list (IsShownTaskListFile): 0, the file left as it is.
int SaveTaskListCopy(const std::string& path);
// As SaveTaskListCopy, but every text over its field's bound is cut to fit it, ending in a line that
// says so (model/TaskFieldBounds.h TaskCutToBounds): the tasks kept at a log-out, which a text the
// task list does not hold must not cost.
int SaveTaskListCopyCut(const std::string& path);
// True when this program does not run its tasks (model/DataFolderUse.h TasksRunHere) and path names the data
// folder's task list, however it is spelt (a link on the way, "//", "./", another hard link of the
// file): what a save at path would replace is that file, by device and inode. A name that replaces
// nothing yet is never the list.
bool IsShownTaskListFile(const std::string& path);
// As SaveTaskList, but the task list file alone, also the one of all users: the tasks' history and
// log list files are left to the runner of the tasks.
int SaveTaskListFileAlone(const std::string& path);

// True when nothing of the task server's tasks would be lost without a save to path: the file there
// holds the same tasks in the same order, read as LoadTaskList reads them and compared as a save
// writes them but for what a start or a run sets anew (TASK_ID, TASK_STATUS, TASK_PERCENTAGE,
// RUN_NOW, STARTUP_TIME, NEXT_RUN_TIME), or, with no task, there is no file. Their histories and log
// lists are not compared. False when the file cannot be read.
bool TaskListFileHoldsTheTasks(const std::string& path);

// True when the file at path is a task list by its first value (a layout LoadTaskList reads) and, in
// the current frame, by its text (the other data files share the frame); never for a link, a FIFO, a
// device or a folder, which are not opened.
bool IsTaskListFile(const std::string& path);

// signature receives the file's first four bytes (0 until the file is opened). The reader is chosen
// by them: the current frame (ReadTaskListXml) or an older layout (legacy/LegacyReaders.h). 0 for an
// empty path, a file that cannot be opened, a value no reader takes or a file the reader refuses;
// otherwise as ReadTaskListXml.
int LoadTaskList(const std::string& path, std::uint32_t& signature);

// Reads the task list file; when it holds tasks they replace the task server's tasks, a task
// saved Running coming in Stopped, since no run outlives its process: a running
// server is stopped (StopAll) and started again (StartAll) around the replacement, a stopped one
// has its tasks removed. 1 when read (also with no task, and then the server is untouched); 0 when
// the file cannot be read or decoded (nothing changed), when StopAll fails (nothing changed) or
// when StartAll fails (the tasks are replaced).
int ReadTaskListXml(const std::string& path);
