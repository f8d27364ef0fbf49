#pragma once
// The connections the task pages open from the user-interface thread: a 10 s limit for
// connecting, reading and writing, so a dead server gives its error instead of a frozen window.

#include "model/SMySQLServer.h"
#include "mysql/CMySQLConnection.h"

#include <cstdint>

class QWidget;
namespace platform::ui {
class HelpViewer;
}

// Connects with the record. On success stores the server version in `serverVersion` and applies
// the record's character set at server level. On failure closes the handle, ends the connect
// cursor the caller began, reports "Failed to connect to the MySQL server!" with the error number
// and text in CConnectServerInfoDlg, and returns false.
bool ConnectFromPage(CMySQLConnection& connection, const SMySQLServer& server, std::uint32_t& serverVersion,
                     QWidget* owner);

// The help viewer of the task sheet `widget` is on (for the "How to connect" button), or null.
platform::ui::HelpViewer* SheetHelpViewer(const QWidget* widget);
