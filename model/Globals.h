#pragma once
// The program-wide values the data model reads.
//
// g_SystemOptions is read by worker threads while the user-interface thread may replace it. The
// rule: worker threads read it only through GetSystemOptions() (a copy taken under
// g_SystemOptionsLock); code that changes it while worker threads may run either calls
// SetSystemOptions() or holds g_SystemOptionsLock around its in-place changes. Start-up, before
// any worker thread exists, may use the record directly.

#include "model/SMySQLServer.h"
#include "model/SSystemOptions.h"
#include "platform/CriticalSection.h"

#include <cstdint>
#include <string>
#include <vector>

// The data folder is model/DataFolderUse.h DataFolderPath().
// The folder of the program's executable; ends in '/'.
extern std::string g_strProgramFolder;

extern SSystemOptions g_SystemOptions;
extern platform::CriticalSection g_SystemOptionsLock;
SSystemOptions GetSystemOptions();
void SetSystemOptions(const SSystemOptions& options);

// The saved connections in the user's order; used on the user-interface thread only.
extern std::vector<SMySQLServer> g_ServerList;
