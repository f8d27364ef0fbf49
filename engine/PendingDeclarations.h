#pragma once
// TEMPORARY: declarations of functions being written on other branches; removed on rebase.
#include "model/SBackupHistory.h"
#include "model/SMySQLServer.h"
#include "model/STaskLogItem.h"
#include "model/STaskLogListItem.h"
#include <mysql.h>
#include <string>
#include <vector>
bool WriteTaskLogFile(const std::string& fileName, const std::vector<STaskLogItem>& lines, STaskLogListItem& item);
void SaveTaskLogList(const std::string& logListFile, const std::vector<STaskLogListItem>& logList);
void SaveBackupHistory(const std::string& historyFile, const SBackupHistory& history);
MYSQL* ConnectServer(MYSQL* handle, const SMySQLServer& server);
void CloseConnection(MYSQL* handle);
