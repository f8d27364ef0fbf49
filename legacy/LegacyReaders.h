#pragma once
// Readers of the older binary data files that start-up converts. The older layouts are not read
// yet: every reader here returns 0 (nothing read, nothing changed), so an older file counts as a
// file that failed to load and is kept as it is.
//
// The task list readers read into a list of tasks and leave the task server alone; the caller
// (engine/TaskListFile.h) replaces the task server's tasks, the same way for every layout.
// Contract for when they are built: 0 when the file cannot be opened, does not start with the
// layout's signature or holds a damaged record (the caller then never overwrites the file);
// 1 with every task read appended to tasks (none for a file that holds no task).

#include "model/CTaskItem.h"

#include <string>
#include <vector>

int ReadTaskListV1(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xBFDFAEAC
int ReadTaskListV2(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xBFDFAEBA
int ReadTaskListV3(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xBFDFAEC0
int ReadTaskListV4(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xCABDF9E0
int ReadTaskListV5(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xDABDFE90
int ReadTaskListV6(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xDABDFE9A
int ReadTaskListV7(const std::string& path, std::vector<CTaskItem>& tasks); // signature 0xEABCFEA8

// The older fixed options layout (signature 0xCABDF9E0) into g_SystemOptions; 0 and nothing
// changed when the file does not hold it.
int ReadSystemOptionsLegacy();

// The older server list layouts (signatures 0xBFDFAEBA, 0xCABDF9E0, 0xDABDFE9A) into g_ServerList;
// 0 and nothing changed when the file does not hold one.
int ReadServerListLegacy();
