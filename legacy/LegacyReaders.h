#pragma once
// Readers of the older binary data files that start-up converts (LegacyFormats.h has their
// signatures and keys). A file is taken whole or not at all: a file that ends early, holds a
// negative or oversized length, a count of more entries than it holds, or a task signature that
// does not match is damaged, and the reader then returns 0 and changes nothing. A count of 0 or
// less means that no entry follows and is kept as stored.
//
// The task list readers read into a list of tasks and leave the task server alone; the caller
// (engine/TaskServerTaskList.h) replaces the task server's tasks, the same way for every layout. Each
// checks its own signature. 0 when the path is empty, the file cannot be opened, does not start with
// the layout's signature or is damaged (the caller then never overwrites the file); 1 with every
// task read appended to tasks (none for a task count of 0 or less). The tasks come with RUN_NOW 0,
// TASK_STATUS Stopped, STARTUP_TIME and NEXT_RUN_TIME all 0, every export table chosen, and log-list and
// history file names of their own (LegacyTaskList.h); the rest as stored.

#include "model/CTaskItem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

int ReadTaskListV1(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xBFDFAEAC
int ReadTaskListV2(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xBFDFAEBA
int ReadTaskListV3(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xBFDFAEC0
int ReadTaskListV4(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xCABDF9E0
int ReadTaskListV5(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xDABDFE90
int ReadTaskListV6(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xDABDFE9A
int ReadTaskListV7(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xEABCFEA8

// Builds the database list of a backup from a flat table list: databases in the order of their
// first table, each with SELECTED Whole and its tables in list order, copied unchanged; SUM_DATABASES
// their number.
void GroupTablesByDatabase(SBackupDatabases& databases, const std::vector<STableInfo>& tables);
// The position of the first database whose name equals name byte for byte, or -1.
std::int32_t FindDatabaseIndex(const SBackupDatabases& databases, const std::string& name);

// The older options file (signature 0xCABDF9E0) into g_SystemOptions: 1 when the whole record was
// read, and only then does it take effect (WORK_FOR_USER, not in the file, keeps its value); 0 with
// the options unchanged otherwise. The login password read is held as its salted hash
// (model/LoginPasswordHash.h), as the options dialog stores it.
int ReadSystemOptionsLegacy();
// The bytes of an older options file with the login password's text emptied (length 0), everything
// else as it is; nothing when the bytes do not begin with the signature, user name and password.
std::optional<std::string> LegacyOptionsWithoutPassword(const std::string& bytes);

// The older server lists (signatures 0xBFDFAEBA, 0xCABDF9E0, 0xDABDFE9A) into g_ServerList, in file
// order; a server without a connection name is named after its host. 1 when every record was read
// (also none); 0 with the list unchanged when the file cannot be read, has another signature or
// ends inside a record.
int ReadServerListLegacy();
