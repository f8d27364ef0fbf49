#pragma once
// The database section of a dump and the read lock of a database's tables.

#include "model/STableInfo.h"
#include "mysql/CSqlConnection.h"
#include "mysql/SDumpSettings.h"

#include <string>
#include <vector>

// The settings' database's CREATE DATABASE statement as the server gives it, made out for their
// target database, and "USE" of the target database; the fallback CREATE DATABASE /*!32312 IF NOT
// EXISTS*/ when the server cannot show it. One flush, stopping at the first refused statement on a
// destination connection. True when the sink reported success.
bool DumpCreateDatabase(const SDumpSettings& dump);

// LOCK TABLES ... READ LOCAL on the source for every chosen table (not view, nor a server log table:
// IsServerLogTable) of the list. True when
// the lock was taken; false when no table qualifies, for the settings' database information_schema
// (source version above 5.0.2) and performance_schema (above 5.5.2), and when the server refused
// the lock.
bool LockTablesForRead(const SDumpSettings& dump, const std::vector<STableInfo>& tables);

// UNLOCK TABLES on the source; true when the server took it.
bool UnlockTables(CSqlConnection& source);
