/*
 * Runs a one-time connection test with a server record and reports the outcome.
 * TryServerConnection does the blocking work on the connection that RunServerCall hands it and
 * returns a plain result. RunConnectionTest shows the wait cursor around that call, then turns the
 * result into an information box or the failure dialog, using the texts built here.
 */
#include "dialogs/ConnectionTest.h"

#include "dialogs/CConnectServerInfoDlg.h"
#include "dialogs/ServerCall.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/ServerConnection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScopedWaitCursor.h"

#include <QCoreApplication>

#include <memory>

ConnectionTestResult TryServerConnection(CMySQLConnection& connection, const SMySQLServer& server) {
    ConnectionTestResult result;
    if (!ConnectServer(connection, server, kInteractiveLimits)) {
        result.errorNumber = connection.Errno();
        result.errorText = connection.Error();
        CloseConnection(connection);
        return result;
    }
    // A non-empty result from DetectAndSetCharset counts as a failure only when the connection
    // also holds an error number; otherwise the test still reports success.
    if (!DetectAndSetCharset(connection, 0, connection.ServerVersion(), server.CHAR_SET).empty() &&
        connection.Errno() != 0) {
        result.errorNumber = connection.Errno();
        result.errorText = connection.Error();
        CloseConnection(connection);
        return result;
    }
    result.connected = true;
    // The version is read while the connection is still open; each path closes the connection
    // before it returns.
    result.serverVersion = connection.ServerInfo();
    CloseConnection(connection);
    return result;
}

QString ConnectionFailureText(unsigned errorNumber, const std::string& errorText) {
    return QCoreApplication::translate("ConnectionTest",
                                       "Failed to connect to the MySQL server!\n\nError NO. %1\n%2")
        .arg(errorNumber)
        .arg(QString::fromStdString(errorText));
}

QString ConnectionSuccessText(const std::string& serverVersion) {
    return QCoreApplication::translate("ConnectionTest",
                                       "Successfully connected to the MySQL server!\n\nMySQL version: ") +
           QString::fromStdString(serverVersion);
}

void RunConnectionTest(QWidget* parent, const SMySQLServer& server, platform::ui::HelpViewer* help) {
    platform::ui::ScopedWaitCursor wait(parent, platform::WaitCursor::Kind::Sql);
    // The result is shared between this frame and the worker lambda, so it stays alive however
    // long the call takes; the lambda captures the server record by value.
    auto tried = std::make_shared<ConnectionTestResult>();
    const bool ended = RunServerCall(parent, [tried, server](CMySQLConnection& connection) {
        *tried = TryServerConnection(connection, server);
    });
    // The cursor is restored before any message box appears.
    wait.End();
    // A false return means the user cancelled the wait, and nothing is shown then.
    if (!ended)
        return;
    const ConnectionTestResult& result = *tried;
    if (result.connected) {
        platform::ui::MessageBox(parent, ConnectionSuccessText(result.serverVersion),
                                 platform::ui::MessageIcon::Information);
        return;
    }
    CConnectServerInfoDlg dialog(help, parent);
    dialog.m_strMessage = ConnectionFailureText(result.errorNumber, result.errorText);
    platform::ui::RunModal(dialog);
}
