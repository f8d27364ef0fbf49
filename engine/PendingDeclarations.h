#pragma once
// TEMPORARY: declarations of functions being written on other branches; removed on rebase.
#include "model/SBackupHistory.h"
#include "model/STaskLogItem.h"
#include "model/STaskLogListItem.h"
#include <string>
#include <vector>
int WriteTaskLogFile(const std::string& name, const std::vector<STaskLogItem>& lines,
                     STaskLogListItem& entry);
int SaveTaskLogList(const std::string& name, const std::vector<STaskLogListItem>& list);
int SaveBackupHistory(const std::string& name, const SBackupHistory& history);
int ReadTaskLogFile(const std::string& name, std::vector<STaskLogItem>& lines);
