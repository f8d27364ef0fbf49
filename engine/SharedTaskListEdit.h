#pragma once
// The task list of all users edited by a member's desktop program, which runs none of its tasks:
// the service's account alone runs them (dvnsvc, holding the folder's runner lock while it runs).
// The program holds no lock while it shows and edits the tasks, so the service can start at any
// moment; each save is one of model/SharedFileSave.h, and writes only when
//  - no other program holds the lock: while the service runs the tasks, a change written now would
//    be lost when the service saves its list at its stop;
//  - the file still holds what this program last read or wrote there: a change another member or
//    the service made meanwhile is never written over.
// Only the task list file is written; the tasks' history and log list files are the runner's.

#include "model/SharedFileSave.h"
#include "platform/RunnerLock.h"

#include <string>

// Whether the task list is edited here is the program's use of its data folder
// (model/DataFolderUse.h EditsAllUsersTaskList), which the start decides.
// The task list of DataFolderPath() is edited from now on. readAs: the bytes of the file as the tasks
// were read from it, under the folder's runner lock; each save writes only over them.
void BeginSharedTaskListEdit(DataFileAsRead readAs);
// The tasks are no longer edited here (the program only shows them, or ends): what was read is let go.
void EndSharedTaskListEdit();

// DataFolderPath()'s task list file as it is now.
DataFileAsRead ReadTaskListFileNow();

enum class SharedListSave {
    Saved,            // written (or nothing to write); the program goes on editing
    ServiceRuns,      // dvnsvc holds the folder: nothing written
    OtherHolds,       // another program holds the folder (longer than a moment's save): nothing
                      // written
    ChangedElsewhere, // another program changed the file meanwhile: nothing written
    NotWritten,       // the file could not be written (the old one stays); the program may retry
};
struct SharedListSaveResult {
    SharedListSave outcome = SharedListSave::NotWritten;
    platform::RunnerLock::Holder holder; // who holds the folder, for ServiceRuns and OtherHolds
};

// Saves the tasks of g_TaskServer into the task list file of the folder edited here, as above.
SharedListSaveResult SaveSharedTaskList();

// g_TaskServer takes the tasks of DataFolderPath()'s task list file (none when there is no file), as
// after a change the file did not take; false, with the tasks as they were, when it cannot be read.
bool TakeUpTaskListFile();
