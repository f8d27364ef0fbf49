#pragma once
// The events of a database in a dump.

#include "model/CTaskItem.h"
#include "model/SBackupOptions.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"

#include <string>

// The comment "-- Backing up events for database '...'" (file only); then, when the source's
// current database has events, the line that saves the time zone, every event as DROP EVENT IF
// EXISTS and the server's CREATE EVENT statement in versioned comments between DELIMITER lines of
// its own delimiter (MakeRoutineDelimiter), with the lines that set and restore the character
// sets, sql_mode and time zone it was created under, and the line that restores the time zone.
// With LOCK_TABLES mysql.event is read-locked meanwhile. Texts are read in binary when binary is
// not 0. The source's result character set and locks are as before the call however it ends, and
// a dump file never ends the call with a delimiter other than ";" in force. The database prefix is
// removed. One flush per event and a few more, all going on after a refused statement; the
// comment and the DELIMITER lines go to a file only. 1 when the queries it depends on succeeded
// and every flush reported success; 0 otherwise, also without a sink. characterSet and
// targetDatabase are not needed.
int DumpEvents(CSqlConnection& source, CSqlConnection* destination, CDumpFile* file, const std::string& database,
               const std::string& lineEnd, int quote, const SBackupOptions& options, int binary,
               const std::string& characterSet, const std::string& targetDatabase, CTaskItem& task);
