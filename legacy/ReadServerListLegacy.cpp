/*
 * Reads an older server list into g_ServerList. The first 32-bit value picks one row of kLayouts,
 * which fixes the field order and the text key, and server records then follow one after another
 * until the data ends.
 */
#include "legacy/LegacyEntries.h"
#include "legacy/LegacyFormats.h"
#include "legacy/LegacyReaders.h"
#include "model/Globals.h"
#include "model/ServerElements.h"
#include "model/ServerListFile.h"

namespace {

struct ServerListLayout {
    std::uint32_t signature;
    ServerLayout fields;
    std::uint8_t key;
};

constexpr ServerListLayout kLayouts[] = {
    {kServerListWithComment, ServerLayout::kWithComment, kLegacyKeyA},
    {kServerListWithName, ServerLayout::kWithName, kLegacyKeyB},
    {kServerListWithCharSet, ServerLayout::kWithCharSet, kLegacyKeyB},
};

} // namespace

int ReadServerListLegacy() {
    ByteReader in;
    if (!in.Load(ServerListFilePath(), kServerListFile))
        return 0;
    const std::uint32_t signature = in.U32();
    const ServerListLayout* layout = nullptr;
    // The three signatures differ, so at most one row matches; a failed signature read matches
    // none.
    for (const ServerListLayout& candidate : kLayouts)
        if (!in.Failed() && candidate.signature == signature)
            layout = &candidate;
    if (!layout)
        return 0;
    std::vector<SMySQLServer> servers;
    while (!in.AtEnd()) {
        SMySQLServer server = in.Record([&] { return ReadServer(in, layout->fields, layout->key); });
        // A damaged record drops every server read so far and leaves g_ServerList as it was.
        if (in.Failed())
            return 0;
        // For example, a record with an empty CONNECTION_NAME and SERVER db1 gets the connection
        // name db1.
        if (server.CONNECTION_NAME.empty())
            server.CONNECTION_NAME = server.SERVER;
        servers.push_back(std::move(server));
    }
    // The global list is replaced only once every record has been read.
    g_ServerList = std::move(servers);
    return 1;
}
