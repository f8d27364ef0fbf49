#pragma once
// The sql_mode of a session that reads a source for a dump, a copy or an export.

#include "mysql/CSqlConnection.h"

// Sets the session's sql_mode to none of the server's modes, whatever its global sql_mode holds:
// SHOW CREATE then gives every definition whole (NO_TABLE_OPTIONS, NO_FIELD_OPTIONS,
// NO_KEY_OPTIONS and the compatibility modes that set them would leave out engines,
// AUTO_INCREMENT, ON UPDATE, table and index options and a MERGE table's UNION), names come in
// back-quotes (not under ANSI_QUOTES), a backslash in a string escapes (not under
// NO_BACKSLASH_ESCAPES) and a CHAR value comes without the padding of PAD_CHAR_TO_FULL_LENGTH. The
// modes a dump replays under are its own, set by its header; the mode each routine, trigger and
// event was made under comes from the server's record of it. Nothing below 4.1.0. False when the
// server refused the statement.
bool UseReadingSqlMode(CSqlConnection& source);

// Sets the session's system_versioning_asof to DEFAULT, whatever the server's global one holds: a
// SELECT of a system-versioned table without FOR SYSTEM_TIME then reads its current rows, not the
// rows of the global's point in time (which a table made after it does not even have). Nothing
// below MariaDB 10.3.4, which has no such variable. False when the server refused the statement.
bool UseCurrentRowsToRead(CSqlConnection& source);
