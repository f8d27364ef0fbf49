#pragma once
// The server loaders of the task pages: each connects with the record (10 s limits, the SQL wait
// cursor, off the window's thread: `owner` waits with Cancel, PageConnection.h), refills its lists
// of the draft (emptied first, so a failed or cancelled load leaves them empty) and returns true;
// a failed connection is reported and gives false, as does Cancel, silently. The draft's
// m_nServerVersion becomes the version of the server connected to, and its lists source that
// record (NoteListsListed) once the lists hold the listing.

#include "model/SMySQLServer.h"
#include "wizard/sheets/TaskDraft.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;
namespace platform::ui {
class ScopedWaitCursor;
}

// Every database of the server with its tables and views, into m_arrDatabases.
bool LoadDatabaseTree(TaskDraft& draft, const SMySQLServer& server, QWidget* owner);
// Every database name into m_arrDatabaseNames and the tables and views of every database the
// account can read, one database after the other, into m_arrTables.
bool LoadTableList(TaskDraft& draft, const SMySQLServer& server, QWidget* owner);
// The tables and views of the record's DATABASE into m_arrTables; a database that cannot be
// selected is reported ("Failed to use the database!") and gives false.
bool LoadDatabaseTables(TaskDraft& draft, const SMySQLServer& server, QWidget* owner);
// The tables and views of the database `name` the user typed, read from the draft's source server
// while the caller holds the SQL wait cursor `wait` (ReadDatabaseTables, PageConnection.h). A
// database that cannot be selected is reported ("Cannot use the database!", `wait` ended first)
// and gives nothing, as does a failed or cancelled read.
std::optional<std::vector<STableInfo>> ReadTypedDatabaseTables(TaskDraft& draft, const std::string& name,
                                                               QWidget* owner,
                                                               platform::ui::ScopedWaitCursor& wait);
