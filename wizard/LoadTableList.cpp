#include "wizard/LoadTableList.h"

#include "mysql/CSqlResult.h"
#include "mysql/ConnectCursor.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/ListTablesAndViews.h"
#include "mysql/ServerConnection.h"
#include "wizard/CTaskSheet.h"
#include "wizard/PageConnection.h"

bool LoadTableList(CTaskSheet& sheet, const SMySQLServer& server, QWidget* owner) {
    BeginConnectCursor(owner);
    sheet.m_arrDatabaseNames.clear();
    sheet.m_arrTables.clear();
    CMySQLConnection connection;
    if (!ConnectFromPage(connection, server, sheet.m_nServerVersion, owner))
        return false;
    if (connection.Query("SHOW DATABASES"))
        if (std::unique_ptr<CSqlResult> result = connection.StoreResult())
            while (result->FetchRow())
                sheet.m_arrDatabaseNames.push_back(result->Text(0));
    const std::size_t count = sheet.m_arrDatabaseNames.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = sheet.m_arrDatabaseNames[i];
        if (!connection.SelectDb(name))
            continue;
        DetectAndSetCharset(connection, 1, sheet.m_nServerVersion, server.CHAR_SET);
        ListTablesAndViews(connection, sheet.m_nServerVersion, name, sheet.m_arrTables);
    }
    CloseConnection(connection);
    EndConnectCursor(owner);
    return true;
}
