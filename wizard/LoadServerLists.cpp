/*
 * The same three server loads as the task sheet's loaders, but filling a TaskDraft and driving the
 * connect cursor by hand. Each load begins the cursor, empties the lists it fills, reads through
 * ReadFromPage and moves the result in only on success, so a failure leaves the lists empty. The
 * cursor is ended in these functions only once the read has succeeded.
 */
#include "wizard/LoadServerLists.h"

#include "mysql/ConnectCursor.h"
#include "mysql/ServerListing.h"
#include "platform/ui/MessageBox.h"
#include "wizard/PageConnection.h"

#include <QObject>

#include <memory>

namespace {

// Both lists come from one ListServerTables call, so they share one heap object that the reading
// lambda fills.
struct ServerTables {
    std::vector<std::string> names;
    std::vector<STableInfo> tables;
};

} // namespace

bool LoadDatabaseTree(TaskDraft& draft, const SMySQLServer& server, QWidget* owner) {
    BeginConnectCursor(owner);
    draft.m_arrDatabases.clear();
    // Shared storage the lambda fills; it is moved into the draft only after ReadFromPage returns
    // true.
    auto databases = std::make_shared<std::vector<SDatabaseInfo>>();
    if (!ReadFromPage(server, draft.m_nServerVersion, owner,
                      [databases](CMySQLConnection& connection, std::uint32_t version) {
                          *databases = ListDatabaseTree(connection, version);
                      }))
        return false;
    draft.m_arrDatabases = std::move(*databases);
    EndConnectCursor(owner);
    return true;
}

bool LoadTableList(TaskDraft& draft, const SMySQLServer& server, QWidget* owner) {
    BeginConnectCursor(owner);
    draft.m_arrDatabaseNames.clear();
    draft.m_arrTables.clear();
    auto listed = std::make_shared<ServerTables>();
    if (!ReadFromPage(server, draft.m_nServerVersion, owner,
                      [listed](CMySQLConnection& connection, std::uint32_t version) {
                          // Fills the database names and every database's tables in one pass over
                          // the server.
                          ListServerTables(connection, version, listed->names, listed->tables);
                      }))
        return false;
    draft.m_arrDatabaseNames = std::move(listed->names);
    draft.m_arrTables = std::move(listed->tables);
    EndConnectCursor(owner);
    return true;
}

bool LoadDatabaseTables(TaskDraft& draft, const SMySQLServer& server, QWidget* owner) {
    BeginConnectCursor(owner);
    draft.m_arrTables.clear();
    const std::shared_ptr<const DatabaseTables> read =
        ReadDatabaseTables(server, server.DATABASE, draft.m_nServerVersion, owner);
    if (!read)
        return false;
    // The cursor ends before the selected check, so the failure message is shown with the normal
    // cursor.
    EndConnectCursor(owner);
    // The server answered but DATABASE could not be selected: the error number and text are
    // reported, false is returned, and m_arrTables stays empty.
    if (!read->selected) {
        platform::ui::MessageBox(owner,
                                 QObject::tr("Failed to use the database!\n\nError NO. %1\n%2")
                                     .arg(read->errorNumber)
                                     .arg(QString::fromStdString(read->errorText)),
                                 platform::ui::MessageIcon::Stop);
        return false;
    }
    draft.m_arrTables = read->tables;
    return true;
}
