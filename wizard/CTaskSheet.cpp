#include "wizard/CTaskSheet.h"

#include "dialogs/HelpTopics.h"
#include "mysql/CMySQLConnection.h"
#include "mysql/ConnectCursor.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/ServerConnection.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "wizard/PageConnection.h"
#include "wizard/ServerListing.h"
#include "wizard/TaskTypeText.h"

CTaskSheet::CTaskSheet(Mode mode, const QString& caption, QWidget* parent, int startPage)
    : PropertySheet(mode, caption, parent, startPage) {
    connect(this, &PropertySheet::HelpRequested, this, &CTaskSheet::OnHelp);
}

void CTaskSheet::OnHelp() {
    if (m_help)
        m_help->ShowTopic(help_topics::TaskType(m_nTaskType));
}

void CTaskSheet::ClearListsForType(int type) {
    if (!IsTaskType(type) || type == 6)
        return;
    m_arrSqlStatements.clear();
    if (type == 5)
        return;
    m_arrDatabaseNames.clear();
    m_arrTables.clear();
    m_arrExportTables.clear();
    m_arrDatabases.clear();
}

bool CTaskSheet::ConnectForLoad(CMySQLConnection& connection, const SMySQLServer& server) {
    return ConnectFromPage(connection, server, m_nServerVersion, this);
}

int CTaskSheet::LoadDatabaseTree(const SMySQLServer& server) {
    BeginConnectCursor(this);
    m_arrDatabases.clear();
    CMySQLConnection connection;
    if (!ConnectForLoad(connection, server))
        return 0;
    m_arrDatabases = ListDatabaseTree(connection, m_nServerVersion, server.CHAR_SET);
    CloseConnection(connection);
    EndConnectCursor(this);
    return 1;
}

int CTaskSheet::LoadTableList(const SMySQLServer& server) {
    BeginConnectCursor(this);
    m_arrDatabaseNames.clear();
    m_arrTables.clear();
    CMySQLConnection connection;
    if (!ConnectForLoad(connection, server))
        return 0;
    m_arrDatabaseNames = ListDatabaseNames(connection);
    for (const std::string& name : m_arrDatabaseNames)
        ListDatabaseTables(connection, m_nServerVersion, name, server.CHAR_SET, m_arrTables);
    CloseConnection(connection);
    EndConnectCursor(this);
    return 1;
}

int CTaskSheet::LoadDatabaseTables(const SMySQLServer& server) {
    BeginConnectCursor(this);
    m_arrTables.clear();
    CMySQLConnection connection;
    if (!ConnectForLoad(connection, server))
        return 0;
    if (!ListDatabaseTables(connection, m_nServerVersion, server.DATABASE, server.CHAR_SET, m_arrTables)) {
        const unsigned number = connection.Errno();
        const std::string text = connection.Error();
        CloseConnection(connection);
        EndConnectCursor(this);
        platform::ui::MessageBox(this,
                                 tr("Failed to use the database!\n\nError NO. %1\n%2")
                                     .arg(number)
                                     .arg(QString::fromStdString(text)),
                                 platform::ui::MessageIcon::Stop);
        return 0;
    }
    CloseConnection(connection);
    EndConnectCursor(this);
    return 1;
}

CTaskSheet* TaskSheetOf(const platform::ui::PropertyPage& page) {
    return qobject_cast<CTaskSheet*>(page.GetSheet());
}
