#pragma once
// The server list file of the data folder (model/DataFileNames.h): g_ServerList in the data-file frame,
// root VANTOREL_DVN_SERVERS holding one MYSQL_SERVER per record in array order. LoadServerList,
// which also takes the older layouts, is in legacy/LoadDataFiles.h.

#include "model/SMySQLServer.h"

#include <string>
#include <vector>

// ServerListFileIn(DataFolderPath()).
std::string ServerListFilePath();

// Writes g_ServerList; 1 when written, 0 when not (the old file then stays as it was). A file that
// failed to load in this run has its original kept aside first (model/KeptDataFiles.h); 0
// when that copy cannot be kept.
int SaveServerList();

// The bytes SaveServerList writes for servers.
std::string ServerListFileBytes(const std::vector<SMySQLServer>& servers);

// Replaces g_ServerList with the servers of the file, in file order; a server without a connection
// name or without a host text is dropped. 1 when read; 0 when the file cannot be read or decoded,
// and then g_ServerList is unchanged.
int ReadServerListXml();
