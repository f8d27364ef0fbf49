/*
 * Runs a page's server reads on a connection of their own. ReadFromPage connects through
 * RunServerCall, hands the open connection and its version to the caller's reader, and closes it.
 * On a failed connect it records the error and, back on the page, shows it in the connection info
 * dialog. ReadDatabaseTables builds on this to fetch one database's tables, and the wait cursor
 * ends before any dialog or false return.
 */
#include "wizard/server/PageConnection.h"

#include "dialogs/CConnectServerInfoDlg.h"
#include "dialogs/ConnectionTest.h"
#include "dialogs/ServerCall.h"
#include "mysql/SConnectLimits.h"
#include "mysql/ServerConnection.h"
#include "mysql/ServerListing.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScopedWaitCursor.h"
#include "wizard/sheets/CTaskSheet.h"

#include <memory>

namespace {

// Filled inside the server call and read afterwards; a shared pointer lets the lambda and the
// caller hold the same outcome.
struct ConnectOutcome {
    bool connected = false;
    unsigned errorNumber = 0;
    std::string errorText;
    std::uint32_t serverVersion = 0;
};

} // namespace

platform::ui::HelpViewer* SheetHelpViewer(const QWidget* widget) {
    // A null widget, or a window that is not a task sheet, gives no help viewer.
    const auto* sheet = widget ? qobject_cast<const CTaskSheet*>(widget->window()) : nullptr;
    return sheet ? sheet->GetHelpViewer() : nullptr;
}

bool ReadFromPage(const SMySQLServer& server, std::uint32_t& serverVersion, QWidget* owner,
                  platform::ui::ScopedWaitCursor& wait, PageServerRead read) {
    auto outcome = std::make_shared<ConnectOutcome>();
    const bool ended =
        RunServerCall(owner, [outcome, server, read = std::move(read)](CMySQLConnection& connection) {
            if (ConnectServer(connection, server, kInteractiveLimits) != &connection) {
                outcome->errorNumber = connection.Errno();
                outcome->errorText = connection.Error();
                CloseConnection(connection);
                return;
            }
            outcome->connected = true;
            outcome->serverVersion = static_cast<std::uint32_t>(connection.ServerVersion());
            // The listings put their own character set into force (mysql/ServerListing.h): the
            // server's rule would only be replaced at once.
            read(connection, outcome->serverVersion);
            CloseConnection(connection);
        });
    // The call did not finish, so false is returned without a dialog of its own.
    if (!ended) {
        wait.End();
        return false;
    }
    if (!outcome->connected) {
        wait.End();
        CConnectServerInfoDlg dialog(SheetHelpViewer(owner), owner);
        dialog.m_strMessage = ConnectionFailureText(outcome->errorNumber, outcome->errorText);
        platform::ui::RunModal(dialog);
        return false;
    }
    // serverVersion is written only on success; on failure the caller's value is left as it was.
    serverVersion = outcome->serverVersion;
    return true;
}

std::shared_ptr<const DatabaseTables> ReadDatabaseTables(const SMySQLServer& server,
                                                         const std::string& database,
                                                         std::uint32_t& serverVersion, QWidget* owner,
                                                         platform::ui::ScopedWaitCursor& wait) {
    auto read = std::make_shared<DatabaseTables>();
    if (!ReadFromPage(server, serverVersion, owner, wait,
                      [read, database](CMySQLConnection& connection, std::uint32_t version) {
                          // Listing errors go into the result rather than the return value: a
                          // connected read returns the tables even when listing failed, with the
                          // error number and text for the caller.
                          read->selected = ListDatabaseTables(connection, version, database, read->tables);
                          read->errorNumber = connection.Errno();
                          read->errorText = connection.Error();
                      }))
        return nullptr;
    return read;
}
