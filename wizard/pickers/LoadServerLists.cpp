/*
 * Fills the draft's server lists for the task pages. Each loader holds the SQL wait cursor,
 * forgets the lists source and empties the lists it owns, then runs the listing through
 * ReadFromPage or ReadDatabaseTables. Only after success does it move the result into the draft
 * and call NoteListsListed, so an early false return leaves those lists empty with no source
 * noted. The listing lambdas write into a result held by a shared_ptr captured by value, so that
 * buffer lives as long as either the lambda or the loader holds it.
 */
#include "wizard/pickers/LoadServerLists.h"

#include "mysql/ServerListing.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/server/PageConnection.h"
#include "wizard/sheets/TaskDraftRules.h"

#include <QCoreApplication>

#include <memory>

namespace {

// Both outputs of ListServerTables, so that one shared_ptr carries the names and the tables into
// the lambda together.
struct ServerTables {
    std::vector<std::string> names;
    std::vector<STableInfo> tables;
};

} // namespace

bool LoadDatabaseTree(TaskDraft& draft, const SMySQLServer& server, QWidget* owner) {
    platform::ui::ScopedWaitCursor wait(owner, platform::WaitCursor::Kind::Sql);
    ForgetListsSource(draft);
    draft.m_arrDatabases.clear();
    auto databases = std::make_shared<std::vector<SDatabaseInfo>>();
    if (!ReadFromPage(server, draft.m_nServerVersion, owner, wait,
                      [databases](CMySQLConnection& connection, std::uint32_t version) {
                          *databases = ListDatabaseTree(connection, version);
                      }))
        return false;
    draft.m_arrDatabases = std::move(*databases);
    // An empty database name here, where LoadDatabaseTables passes the record's DATABASE, because
    // this listing covers every database rather than one.
    NoteListsListed(draft, server, std::string());
    return true;
}

bool LoadTableList(TaskDraft& draft, const SMySQLServer& server, QWidget* owner) {
    platform::ui::ScopedWaitCursor wait(owner, platform::WaitCursor::Kind::Sql);
    ForgetListsSource(draft);
    draft.m_arrDatabaseNames.clear();
    draft.m_arrTables.clear();
    auto listed = std::make_shared<ServerTables>();
    if (!ReadFromPage(server, draft.m_nServerVersion, owner, wait,
                      [listed](CMySQLConnection& connection, std::uint32_t version) {
                          ListServerTables(connection, version, listed->names, listed->tables);
                      }))
        return false;
    draft.m_arrDatabaseNames = std::move(listed->names);
    draft.m_arrTables = std::move(listed->tables);
    NoteListsListed(draft, server, std::string());
    return true;
}

bool LoadDatabaseTables(TaskDraft& draft, const SMySQLServer& server, QWidget* owner) {
    platform::ui::ScopedWaitCursor wait(owner, platform::WaitCursor::Kind::Sql);
    ForgetListsSource(draft);
    draft.m_arrTables.clear();
    const std::shared_ptr<const DatabaseTables> read =
        ReadDatabaseTables(server, server.DATABASE, draft.m_nServerVersion, owner, wait);
    if (!read)
        return false;
    // Ended here, before any message box, so the cursor does not stay over the dialog.
    wait.End();
    if (!read->selected) {
        platform::ui::MessageBox(
            owner,
            QCoreApplication::translate("LoadServerLists", "Failed to use the database!\n\nError NO. %1\n%2")
                .arg(read->errorNumber)
                .arg(QString::fromStdString(read->errorText)),
            platform::ui::MessageIcon::Stop);
        return false;
    }
    // Copied, not moved, because `read` points at const data.
    draft.m_arrTables = read->tables;
    NoteListsListed(draft, server, server.DATABASE);
    return true;
}

// Unlike the loaders, this touches no list of the draft and notes no source. On success `wait` is
// left running for the caller to end.
std::optional<std::vector<STableInfo>> ReadTypedDatabaseTables(TaskDraft& draft, const std::string& name,
                                                               QWidget* owner,
                                                               platform::ui::ScopedWaitCursor& wait) {
    const std::shared_ptr<const DatabaseTables> read = ReadDatabaseTables(
        draft.m_taskItem.GetSourceMySQLServer(), name, draft.m_nServerVersion, owner, wait);
    if (!read)
        return std::nullopt;
    if (!read->selected) {
        wait.End();
        platform::ui::MessageBox(
            owner,
            QCoreApplication::translate("LoadServerLists",
                                        "Cannot use the database!\n\nThe database does not exist, or you "
                                        "\ndo not have enough privileges to use it."),
            platform::ui::MessageIcon::Stop);
        return std::nullopt;
    }
    return read->tables;
}
