#pragma once
// The triggers of one table in a dump.

#include "mysql/SDumpSettings.h"

#include <string>

// Every trigger of the table (SHOW TRIGGERS LIKE the table, on the source's current database) as
// the server's CREATE TRIGGER statement in versioned comments (the closing one on a line of its own
// after a line comment) between DELIMITER ;; and DELIMITER ;, preceded by the lines that set the
// character sets and sql_mode it was created under and DROP TRIGGER IF EXISTS with the name quoted
// (ADD_DROP_TABLE), and followed by the lines that restore them. A server that cannot show a
// trigger's CREATE statement gets it rebuilt from SHOW TRIGGERS, under the comment "-- The old
// server version.". Texts are read in binary when binary is not 0; the result character set in
// force before the call is restored however it ends. Each statement is written for the dump's
// target (DefinitionForTarget). Three flushes per trigger, going on after a refused statement, and
// a final one. True when every query it depends on succeeded and every flush reported success.
bool DumpTriggers(const SDumpSettings& dump, const std::string& table);
