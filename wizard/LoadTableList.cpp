#include "wizard/LoadTableList.h"

#include "mysql/ConnectCursor.h"
#include "mysql/ServerConnection.h"
#include "wizard/CTaskSheet.h"
#include "wizard/PageConnection.h"
#include "wizard/ServerListing.h"

bool LoadTableList(CTaskSheet& sheet, const SMySQLServer& server, QWidget* owner) {
    BeginConnectCursor(owner);
    sheet.m_arrDatabaseNames.clear();
    sheet.m_arrTables.clear();
    CMySQLConnection connection;
    if (!ConnectFromPage(connection, server, sheet.m_nServerVersion, owner))
        return false;
    sheet.m_arrDatabaseNames = ListDatabaseNames(connection);
    for (const std::string& name : sheet.m_arrDatabaseNames)
        ListDatabaseTables(connection, sheet.m_nServerVersion, name, server.CHAR_SET, sheet.m_arrTables);
    CloseConnection(connection);
    EndConnectCursor(owner);
    return true;
}
