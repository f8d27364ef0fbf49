#pragma once
// What the task pages read from a server. Every read runs off the user-interface thread
// (dialogs/ServerCall.h) on a connection with a 10 s limit for connecting, reading and writing, so
// a slow or dead server neither freezes the window nor holds it up for long.

#include "model/SMySQLServer.h"
#include "model/STableInfo.h"
#include "mysql/CMySQLConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
namespace platform::ui {
class HelpViewer;
class ScopedWaitCursor;
} // namespace platform::ui

// The reading part of a page's server call, run on the call's thread with the connection open (no
// character set put into force: every listing puts its own, mysql/ServerListing.h), and the
// server's version. It owns what it
// touches (ServerCall.h): it writes into shared pointers it captured, which the page reads once
// ReadFromPage has returned true.
using PageServerRead = std::function<void(CMySQLConnection& connection, std::uint32_t serverVersion)>;

// Connects with the record, runs `read`, closes, while the caller holds the SQL wait cursor
// `wait`. True when connected (the server version is then in `serverVersion`; `wait` still
// shows). False when the connection failed, after ending `wait` and reporting "Failed to connect
// to the MySQL server!" with the error number and text in CConnectServerInfoDlg; false too, with
// `wait` ended and nothing said, when the user cancelled the wait.
bool ReadFromPage(const SMySQLServer& server, std::uint32_t& serverVersion, QWidget* owner,
                  platform::ui::ScopedWaitCursor& wait, PageServerRead read);

// The tables and views of one database as a page reads them, with the error of the connection
// when the database cannot be selected.
struct DatabaseTables {
    bool selected = false;
    unsigned errorNumber = 0;
    std::string errorText;
    std::vector<STableInfo> tables;
};

// ReadFromPage with the tables of `database` (ListDatabaseTables) as what is read; null when
// ReadFromPage gives false.
std::shared_ptr<const DatabaseTables> ReadDatabaseTables(const SMySQLServer& server,
                                                         const std::string& database,
                                                         std::uint32_t& serverVersion, QWidget* owner,
                                                         platform::ui::ScopedWaitCursor& wait);

// The help viewer of the task sheet `widget` is on (for the "How to connect" button), or null.
platform::ui::HelpViewer* SheetHelpViewer(const QWidget* widget);
