#pragma once
// The structure of one table in a dump.

#include "model/CTaskItem.h"
#include "model/SBackupOptions.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"

#include <string>

// DROP TABLE IF EXISTS (ADD_DROP_TABLE) and the server's CREATE TABLE text, read in binary when
// binary is not 0, with the database prefix removed and between the lines that set and restore
// character_set_client. The log tables mysql.general_log and mysql.slow_log become CREATE TABLE IF
// NOT EXISTS without a DROP. One flush, going on after a refused statement. 1 when every query
// succeeded and the sink reported success; 0 otherwise (nothing written when a query failed).
// characterSet and targetDatabase are not needed: the result character set in force before the
// call is restored, and the table is created in the database current on replay.
int DumpTableStructure(CSqlConnection& source, CSqlConnection* destination, CDumpFile* file,
                       const std::string& database, const std::string& table, const SBackupOptions& options,
                       const std::string& lineEnd, int quote, int binary, const std::string& characterSet,
                       const std::string& targetDatabase, CTaskItem& task);
