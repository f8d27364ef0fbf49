#include "wizard/LoadTableList.h"

#include "mysql/ConnectCursor.h"
#include "mysql/ServerListing.h"
#include "wizard/CTaskSheet.h"
#include "wizard/PageConnection.h"

#include <memory>

namespace {

struct ServerTables {
    std::vector<std::string> names;
    std::vector<STableInfo> tables;
};

} // namespace

bool LoadTableList(CTaskSheet& sheet, const SMySQLServer& server, QWidget* owner) {
    BeginConnectCursor(owner);
    sheet.m_arrDatabaseNames.clear();
    sheet.m_arrTables.clear();
    auto listed = std::make_shared<ServerTables>();
    if (!ReadFromPage(server, sheet.m_nServerVersion, owner,
                      [listed](CMySQLConnection& connection, std::uint32_t version) {
                          ListServerTables(connection, version, listed->names, listed->tables);
                      }))
        return false;
    sheet.m_arrDatabaseNames = std::move(listed->names);
    sheet.m_arrTables = std::move(listed->tables);
    EndConnectCursor(owner);
    return true;
}
