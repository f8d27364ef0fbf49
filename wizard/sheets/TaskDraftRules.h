#pragma once
// The rules on a task draft that the sheets and pages follow: which lists a task type starts
// afresh, when a picker page refills its view from the lists, and when a page stores into the task.

#include "model/SMySQLServer.h"
#include "wizard/sheets/TaskDraft.h"

#include <string>

// Empties the lists the type starts afresh: all five for backups, copies, exports and restores
// from a server or database (they then hold no listing), the statements only for a script, none
// for a restore from files or a value that is not a task type.
void ClearListsForType(TaskDraft& draft, int type);

// A loader is about to empty the lists: they hold no listing until NoteListsListed.
void ForgetListsSource(TaskDraft& draft);

// A loader has listed the lists from `server` (and of its `database` alone, when not empty).
void NoteListsListed(TaskDraft& draft, const SMySQLServer& server, const std::string& database);

// A wizard step has loaded the lists from `server` (and of its `database` alone, when not empty)
// for the picker page after it: NoteListsListed, and a new load for the pickers.
void NoteListsLoaded(TaskDraft& draft, const SMySQLServer& server, const std::string& database);

// Whether the lists still hold what a listing with the connection fields of `server` (host, port,
// account, password, compression, SSL, character set) and `database` gave, so that a wizard step
// need not list again: the user went Back and Next without changing them.
bool ListsStillFrom(const TaskDraft& draft, const SMySQLServer& server, const std::string& database);

// Whether a picker page that shows the lists of `shown` refills its view when it is entered: the
// lists were loaded by a step since. Coming back from a later page keeps the user's choice.
bool RefillsFromLists(const TaskDraft& draft, const ListsSource& shown);

// Whether the pages store what the user changed into the task when they are left: not when the
// task is only looked at.
bool StoresIntoTask(const TaskDraft& draft);

// Switches off the task's dump switches that the server the last loader connected to cannot
// honour for the task's type (never switches one on).
void AdjustBackupOptionsToServer(TaskDraft& draft);
