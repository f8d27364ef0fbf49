/*
 * Implements what both task sheets share: Help, clearing of the page lists by task type, and the
 * loaders that fill those lists from a server. Each loader runs under an SQL wait cursor, empties
 * its list before connecting, and assigns the result only once the read has succeeded.
 */
#include "wizard/CTaskSheet.h"

#include "dialogs/HelpTopics.h"
#include "mysql/CMySQLConnection.h"
#include "mysql/ServerListing.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/LoadTableList.h"
#include "wizard/PageConnection.h"
#include "wizard/TaskTypeText.h"

#include <memory>

CTaskSheet::CTaskSheet(Mode mode, const QString& caption, QWidget* parent, int startPage)
    : PropertySheet(mode, caption, parent, startPage) {
    connect(this, &PropertySheet::HelpRequested, this, &CTaskSheet::OnHelp);
}

void CTaskSheet::OnHelp() {
    if (m_help)
        m_help->ShowTopic(help_topics::TaskType(m_nTaskType));
}

// Type 6 keeps every list; type 5 empties only the statements; every other task type empties all
// five.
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

int CTaskSheet::LoadDatabaseTree(const SMySQLServer& server) {
    platform::ui::ScopedWaitCursor wait(this, platform::WaitCursor::Kind::Sql);
    m_arrDatabases.clear();
    // The lambda fills shared storage, which is moved into m_arrDatabases only after ReadFromPage
    // reports success.
    auto databases = std::make_shared<std::vector<SDatabaseInfo>>();
    if (!ReadFromPage(server, m_nServerVersion, this, wait,
                      [databases](CMySQLConnection& connection, std::uint32_t version) {
                          *databases = ListDatabaseTree(connection, version);
                      }))
        return 0;
    m_arrDatabases = std::move(*databases);
    return 1;
}

int CTaskSheet::LoadTableList(const SMySQLServer& server) {
    // Delegates to the shared loader, passing this sheet as both the target and the owner window;
    // true becomes 1 and false becomes 0.
    return ::LoadTableList(*this, server, this) ? 1 : 0;
}

int CTaskSheet::LoadDatabaseTables(const SMySQLServer& server) {
    platform::ui::ScopedWaitCursor wait(this, platform::WaitCursor::Kind::Sql);
    m_arrTables.clear();
    const std::shared_ptr<const DatabaseTables> read =
        ReadDatabaseTables(server, server.DATABASE, m_nServerVersion, this, wait);
    if (!read)
        return 0;
    // The wait cursor ends here, before any message box can appear.
    wait.End();
    // The server was reached but DATABASE could not be selected: the error number and text are
    // shown, 0 is returned and m_arrTables stays empty.
    if (!read->selected) {
        platform::ui::MessageBox(this,
                                 tr("Failed to use the database!\n\nError NO. %1\n%2")
                                     .arg(read->errorNumber)
                                     .arg(QString::fromStdString(read->errorText)),
                                 platform::ui::MessageIcon::Stop);
        return 0;
    }
    m_arrTables = read->tables;
    return 1;
}

// qobject_cast gives null when the page has no sheet or its sheet is not a CTaskSheet.
CTaskSheet* TaskSheetOf(const platform::ui::PropertyPage& page) {
    return qobject_cast<CTaskSheet*>(page.GetSheet());
}
