/*
 * Defines the program-wide values and the two accessors, which copy or replace g_SystemOptions
 * whole under g_SystemOptionsLock.
 */
#include "model/Globals.h"

std::string g_strProgramFolder;

SSystemOptions g_SystemOptions;
platform::CriticalSection g_SystemOptionsLock;

SSystemOptions GetSystemOptions() {
    platform::CriticalSectionLock lock(g_SystemOptionsLock);
    return g_SystemOptions;
}

void SetSystemOptions(const SSystemOptions& options) {
    platform::CriticalSectionLock lock(g_SystemOptionsLock);
    g_SystemOptions = options;
}

std::vector<SMySQLServer> g_ServerList;
