/*
 * Connects a task page to a server with the interactive limits, and finds the help viewer for the
 * dialog that reports a failed connection.
 */
#include "wizard/PageConnection.h"

#include "dialogs/CConnectServerInfoDlg.h"
#include "dialogs/ConnectionTest.h"
#include "mysql/ConnectCursor.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/SConnectLimits.h"
#include "mysql/ServerConnection.h"
#include "platform/ui/ModalRunner.h"
#include "wizard/CTaskSheet.h"
#include "wizard/ServerListing.h"

platform::ui::HelpViewer* SheetHelpViewer(const QWidget* widget) {
    // Uses the widget's top-level window; a null widget, or a window that is not a CTaskSheet,
    // gives null.
    const auto* sheet = widget ? qobject_cast<const CTaskSheet*>(widget->window()) : nullptr;
    return sheet ? sheet->GetHelpViewer() : nullptr;
}

bool ConnectFromPage(CMySQLConnection& connection, const SMySQLServer& server, std::uint32_t& serverVersion,
                     QWidget* owner) {
    // ConnectServer returns the address of this connection on success; any other result is treated
    // as a failure.
    if (ConnectServer(connection, server, kInteractiveLimits) != &connection) {
        // The error number and text are read while the handle is still open.
        const QString failure = ConnectionFailureText(connection.Errno(), connection.Error());
        CloseConnection(connection);
        EndConnectCursor(owner);
        CConnectServerInfoDlg dialog(SheetHelpViewer(owner), owner);
        dialog.m_strMessage = failure;
        platform::ui::RunModal(dialog);
        return false;
    }
    serverVersion = static_cast<std::uint32_t>(connection.ServerVersion());
    // The record's character set is applied at server level, with the version just read.
    DetectAndSetCharset(connection, 0, serverVersion, server.CHAR_SET);
    return true;
}
