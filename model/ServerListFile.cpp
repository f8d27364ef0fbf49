/*
 * Saves, serializes and reads the server list g_ServerList through the data-file frame, with each
 * record as one MYSQL_SERVER element. Saving and serializing share the same Items call, so the
 * bytes match what is written. Reading fills a local list, drops incomplete records and only then
 * replaces the global.
 */
#include "model/ServerListFile.h"

#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/KeptDataFiles.h"
#include "model/ServerElements.h"

std::string ServerListFilePath() {
    return ServerListFileIn(DataFolderPath());
}

int SaveServerList() {
    // Returning 0 here means the write below is never reached, so the old file is left as it is.
    if (!KeepUnreadFileAside(ServerListFilePath()))
        return 0;
    return SaveDataFile(ServerListFilePath(), kServerListFile,
                        [](ElementWriter& writer) { writer.Items("MYSQL_SERVER", g_ServerList); });
}

std::string ServerListFileBytes(const std::vector<SMySQLServer>& servers) {
    return DataFileBytes(kServerListFile,
                         [&](ElementWriter& writer) { writer.Items("MYSQL_SERVER", servers); });
}

int ReadServerListXml() {
    // Reading into a local vector leaves g_ServerList untouched when LoadDataFile fails.
    std::vector<SMySQLServer> servers;
    if (!LoadDataFile(ServerListFilePath(), kServerListFile,
                      [&](ElementReader& reader) { reader.Items("MYSQL_SERVER", servers); }))
        return 0;
    // A record needs both a CONNECTION_NAME and a SERVER.
    std::erase_if(servers,
                  [](const SMySQLServer& s) { return s.CONNECTION_NAME.empty() || s.SERVER.empty(); });
    g_ServerList = std::move(servers);
    return 1;
}
