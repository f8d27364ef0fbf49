#pragma once
// Task types 2, 3, 7 and 8: the copies to another server or database and the restores from one.
// The four routines run the common cycle around one body (CDatabaseCopy), each in its own form.

#include "engine/CTaskRun.h"
#include "engine/CTaskWorker.h"
#include "engine/TaskCycle.h"
#include "engine/copy/CDatabaseCopy.h"

// Type 2, "Back up to another server".
void BackupToServerThread(CTaskWorker& worker);
// Type 3, "Back up to another database".
void BackupToDatabaseThread(CTaskWorker& worker);
// Type 7, "Restore from another server".
void RestoreFromServerThread(CTaskWorker& worker);
// Type 8, "Restore from another database".
void RestoreFromDatabaseThread(CTaskWorker& worker);

// One run of a copy in the form, on connections of the run (CRunConnection).
ETaskRunEnd CopyDatabasesBody(CTaskRun& run, const SCopyForm& form);
