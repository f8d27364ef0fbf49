#pragma once
// The names of a task's own files in the data folder, each rule spelled here only: its log list
// "<base>.log.list" in Logs/ and its backup history "<base>.his" in History/ (the sub-folders of
// model/DataFileNames.h), where the base is TaskFileBaseName of the task's name and creation time
// (model/TaskFileBaseName.h), with "_2", "_3", ... appended while the base is taken.

#include "model/CTaskItem.h"
#include "model/STaskTime.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// The endings of a task's log list and backup history files.
inline constexpr char kLogListFileEnding[] = ".log.list";
inline constexpr char kHistoryFileEnding[] = ".his";

// The first of name(""), name("_2"), name("_3"), ... that taken is false for.
std::string FirstFreeNumberedName(const std::function<std::string(const std::string& number)>& name,
                                  const std::function<bool(const std::string& name)>& taken);

// Whether a base is taken, one rule for a new task, a copy and a task that must leave a file
// another task names. Taken when, for "<base>.log.list" in Logs/ or "<base>.his" in History/:
//  - a task of tasks names it (its log list, or its history; as bare file names), or
//  - claimedPaths holds its path in the data folder (DataFilePath), or
//  - the data folder holds an entry of any kind at that path: a link is never followed, so a link,
//    also one that leads nowhere, takes the name as a file does.
// Names are compared byte by byte, as the folder holds them: "Sales" and "sales" are two names.
bool TaskFileBaseTaken(const std::string& base, const std::vector<CTaskItem>& tasks,
                       const std::set<std::string>& claimedPaths = {});

// TaskFileBaseName(taskName, created), with "_2", "_3", ... appended while taken is true for it.
std::string FreeTaskFileBase(const std::string& taskName, const STaskTime& created,
                             const std::function<bool(const std::string& base)>& taken);

// Sets LOG_LIST_FILE to "<base>.log.list" and BACKUP_HISTORY_FILE to "<base>.his".
void SetTaskFileBase(CTaskItem& task, const std::string& base);
