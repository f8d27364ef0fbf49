#pragma once
// The database section of a dump and the read lock of a database's tables.

#include "model/CTaskItem.h"
#include "model/STableInfo.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"

#include <string>
#include <vector>

// The database's CREATE DATABASE statement as the server gives it, made out for the target
// database, and "USE" of the target database; the fallback CREATE DATABASE /*!32312 IF NOT
// EXISTS*/ when the server cannot show it. One flush, stopping at the first refused statement on
// a destination connection. 1 when the sink reported success, 0 otherwise or without a sink.
int DumpCreateDatabase(CSqlConnection& source, CSqlConnection* destination, CDumpFile* file,
                       const std::string& database, const std::string& lineEnd, int quote,
                       const std::string& targetDatabase, CTaskItem& task);

// LOCK TABLES ... READ LOCAL on the source for every chosen table (not view) of the list. 1 when
// the lock was taken; 0 when no table qualifies, for information_schema (above 5.0.2) and
// performance_schema (above 5.5.2), and when the server refused the lock.
int LockTablesForRead(CSqlConnection& source, const std::string& database,
                      const std::vector<STableInfo>& tables, unsigned long serverVersion, int quote);

// UNLOCK TABLES on the source; 1 when the server took it.
int UnlockTables(CSqlConnection& source);
