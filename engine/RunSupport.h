#pragma once
// Small functions every task run uses: the engine tuning file, the size limit of a task's log
// files, the e-mail notice after a failed run and the task time of a date-time value.

#include "model/SIniSettings.h"
#include "model/STaskLogListItem.h"
#include "model/STaskTime.h"
#include "platform/DateTime.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Fills the record from "dvnpro.ini" in the program folder: up to four lines, one decimal number
// each, in the order of the record's fields; only the digits of a line count, a line without
// digits keeps its field, a value beyond 32 bits is held at the largest one. False (the record
// unchanged) when the file cannot be read.
bool LoadIniSettings(SIniSettings* settings);

// With the log size limit of the program options on, deletes the task's oldest log files (in the
// data folder's "Logs") from the first one, counted from the newest, at which the sizes reach the
// limit, and takes their entries out of the list. Does not write the log list file. Returns 1.
int PruneTaskLogFiles(std::vector<STaskLogListItem>* logList);

// Something that tells a long call to give up early (a stopped worker); may be empty.
using CancelCheck = std::function<bool()>;

// After a failed run: requests the e-mail notice script address of the program options with an
// HTTP or HTTPS GET, unchanged, for at most 30 seconds. Nothing for an empty address, another
// scheme or a failed request; nothing is logged.
void NotifyTaskFailure(const CancelCheck& cancelled = {});

// The GET of NotifyTaskFailure with its time limit. True when a response arrived.
bool RequestNoticeScript(const std::string& url, std::chrono::milliseconds timeout,
                         const CancelCheck& cancelled);
