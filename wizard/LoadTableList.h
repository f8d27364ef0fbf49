#pragma once
// The whole-server table load of the export table pages: every database name of the server into
// the sheet's m_arrDatabaseNames and the tables and views of every database that can be selected
// into m_arrTables, database after database. Both lists are emptied first, so a failed load leaves
// them empty. Runs under the connect cursor, off the window's thread (PageConnection.h); a failed connection
// is reported and gives false, as does a cancelled wait.

#include "model/SMySQLServer.h"

class CTaskSheet;
class QWidget;

bool LoadTableList(CTaskSheet& sheet, const SMySQLServer& server, QWidget* owner);
