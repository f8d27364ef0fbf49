/*
 * Implements the whole-server table load for a task sheet, under a scoped wait cursor that ends
 * however the function returns.
 */
#include "wizard/LoadTableList.h"

#include "mysql/ServerListing.h"
#include "platform/ui/ScopedWaitCursor.h"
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
    platform::ui::ScopedWaitCursor wait(owner, platform::WaitCursor::Kind::Sql);
    sheet.m_arrDatabaseNames.clear();
    sheet.m_arrTables.clear();
    // Names and tables are read into one shared object and moved into the sheet only after
    // ReadFromPage succeeds, so a failure leaves both lists as emptied above.
    auto listed = std::make_shared<ServerTables>();
    if (!ReadFromPage(server, sheet.m_nServerVersion, owner, wait,
                      [listed](CMySQLConnection& connection, std::uint32_t version) {
                          ListServerTables(connection, version, listed->names, listed->tables);
                      }))
        return false;
    sheet.m_arrDatabaseNames = std::move(listed->names);
    sheet.m_arrTables = std::move(listed->tables);
    return true;
}
