#pragma once
// The frame that every older task-list layout shares:
//
//     file signature (32-bit), task count (32-bit, signed),
//     then per task: the signature, the layout's fields, the signature again
//
// where all three signatures are the layout's own. A layout only supplies the reading of its
// fields; the frame checks the signatures and applies to every task what no layout keeps: RUN_NOW
// 0, TASK_STATUS Stopped, STARTUP_TIME and NEXT_RUN_TIME all 0, every export table chosen
// (SELECTED Whole), and the names of the log-list and history files (NameTaskFiles).
//
// A file is taken whole or not at all: a short read, a negative or oversized length, a count of more
// entries than the file holds (ByteReader) or a task signature that does not match leaves the
// caller's list unchanged. A count of 0 or less, the task count included, means that no entry
// follows; list counts are kept as stored.

#include "legacy/ByteReader.h"
#include "model/CTaskItem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TaskFieldsReader = std::function<void(ByteReader& in, CTaskItem& task)>;

// A whole task list, its records in file order: 1 with every task appended to tasks (none for a
// task count of 0 or less); 0, with tasks unchanged, for an empty path, a file that cannot be read,
// another file signature or a damaged record.
int ReadLegacyTaskList(const std::string& path, std::uint32_t signature, const TaskFieldsReader& fields,
                       std::vector<CTaskItem>& tasks);

// The fields every layout begins with: TASK_ID, RUN_NOW, TASK_NAME, TASK_DESCRIPTION, the type
// byte (returned; the oldest layout stores a kind there that is not a task type), TASK_STATUS,
// CREATE_TIME, STARTUP_TIME, LAST_RUN_TIME, NEXT_RUN_TIME and LOG_LIST_FILE; texts with key.
std::uint8_t ReadTaskHead(ByteReader& in, std::uint8_t key, CTaskItem& task);

// The stored LOG_LIST_FILE named the task's log without its ".list". Every task gets as
// LOG_LIST_FILE the bare file name of that text followed by ".list", or, when no file name remains,
// "<base>.log.list", and as BACKUP_HISTORY_FILE "<base>.his" (model/TaskFileBaseName.h), so that the
// history read with it is saved. Every name is unique among the names of the list: a name taken
// already gets "_2", "_3", ... before its extension, stored log-list names first in file order.
void NameTaskFiles(std::vector<CTaskItem>& tasks);
