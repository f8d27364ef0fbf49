#pragma once
// The database list of a backup run: the task's own list, plus what was created on the server
// since the task was defined when the task asks for it.

#include "model/SBackupDatabases.h"
#include "model/SBackupOptions.h"
#include "model/SDatabaseInfo.h"
#include "mysql/CSqlConnection.h"

#include <vector>

// Fills databases with a copy of the task's ARRAY_DATABASES_INFO. With NEWLY_CREATED_DATABASES 1,
// every database of the server that the list does not hold (compared without regard to case) is
// appended, chosen whole, with all its tables and views. With NEWLY_CREATED_TABLES 1, every table
// or view that a database of the task's list does not hold is appended to it, chosen. An added
// entry's kind comes from the server's listing (ListTablesAndViews: 1 table, 2 view, 0 unknown). Failed
// queries only mean nothing is added from them; nothing is logged. Leaves some database selected.
void RefreshNewlyCreatedItems(CSqlConnection& connection, std::vector<SDatabaseInfo>& databases,
                              const SBackupOptions& options, const SBackupDatabases& taskDatabases);
