#pragma once
// The task log files in DataFolderPath() + "Logs/": one task log file per run that logged anything
// (root VANTOREL_DVN_TASK_LOGS, one TASK_LOG_ITEM per line) and one log list file per task (root
// VANTOREL_DVN_TASK_LOG_LIST, one TASK_LOG_FILE per log file, oldest first). Every name is used as
// a bare file name (DataFolder.h); an empty name means no file and gives 0 at once. A log list that
// exists but cannot be read is kept beside it before the first save over it
// (model/KeptDataFiles.h), with the names of the older log files it holds.

#include "model/STaskLogItem.h"
#include "model/STaskLogListItem.h"

#include <string>
#include <vector>

// Writes the lines to the log file name and fills entry with its bare name, the time of the first
// line and the file's length. 1 when written; 0 for an empty name, no lines or a failed write, and
// then entry is unchanged.
int WriteTaskLogFile(const std::string& name, const std::vector<STaskLogItem>& lines,
                     STaskLogListItem& entry);

// Writes a task's log list; 1 when written, 0 for an empty name, an empty list (nothing written,
// an existing file stays), an unread file that cannot be kept aside or a failed write (the old file
// stays).
int SaveTaskLogList(const std::string& name, const std::vector<STaskLogListItem>& list);

// Replaces list with the entries of the log list file; each FILE_NAME is reduced to a bare name and
// an entry without one is dropped. 1 when read; 0 otherwise, with list unchanged.
int LoadTaskLogList(const std::string& name, std::vector<STaskLogListItem>& list);

// Replaces lines with the lines of a log file. 1 when read; 0 otherwise, with lines unchanged.
int ReadTaskLogFile(const std::string& name, std::vector<STaskLogItem>& lines);
