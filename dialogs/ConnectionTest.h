#pragma once
// The test connection of the server dialogs and pages: one connection with the record as shown
// (its SSL settings and character set included), limited to the interactive time-outs, and the
// report of its outcome.

#include "model/SMySQLServer.h"
#include "mysql/CMySQLConnection.h"

#include <QString>

#include <string>

class QWidget;
namespace platform::ui {
class HelpViewer;
}

struct ConnectionTestResult {
    bool connected = false;
    unsigned errorNumber = 0;
    std::string errorText;
    std::string serverVersion; // the server's version text when connected
};

// Connects `connection` once (and applies the character set the record asks for), then closes it.
ConnectionTestResult TryServerConnection(CMySQLConnection& connection, const SMySQLServer& server);

// "Failed to connect to the MySQL server!\n\nError NO. %d\n%s".
QString ConnectionFailureText(unsigned errorNumber, const std::string& errorText);
// "Successfully connected to the MySQL server!\n\nMySQL version: " + version.
QString ConnectionSuccessText(const std::string& serverVersion);

// The whole test as the user sees it: the wait cursor while connecting off the window's thread
// (ServerCall.h), then an information box on success or CConnectServerInfoDlg with the error on
// failure; nothing when the user cancels the wait. `help` serves the dialog's "How to connect"
// button (may be null).
void RunConnectionTest(QWidget* parent, const SMySQLServer& server, platform::ui::HelpViewer* help);
