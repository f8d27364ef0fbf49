#pragma once
// The events of a database in a dump.

#include "mysql/SDumpSettings.h"

#include <string>

// The comment "-- Backing up events for database '...'" (file only); then, when the source's
// current database has events, the line that saves the time zone, every event as DROP EVENT IF
// EXISTS and the server's CREATE EVENT statement in versioned comments between DELIMITER lines of
// its own delimiter (MakeRoutineDelimiter), with the lines that set and restore the character
// sets, sql_mode and time zone it was created under, then DELIMITER ; and the line that restores
// the time zone. The events are read first, in binary when binary is not 0 and with mysql.event
// read-locked under LOCK_TABLES, and written after the lock is released, so that a destination
// on the same server is not kept waiting for it; the source's result character set and locks are
// as before the call however it ends. An event that cannot be shown ends the events there, and
// the call returns false after writing those before it, closed as usual. Each statement is
// written for the dump's target (DefinitionForTarget). One flush per event and a few more, all going on after
// a refused statement; the comment and the DELIMITER lines go to a file only. True when the queries succeeded
// (a list of events that cannot be read is a failure) and every flush reported success.
bool DumpEvents(const SDumpSettings& dump);
