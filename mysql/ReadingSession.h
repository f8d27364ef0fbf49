#pragma once
// The settings of a session that reads a source for a dump, a copy or an export: none may be the
// server's global one, which would change what SHOW CREATE and SELECT give it.

#include "mysql/CSqlConnection.h"

// Sets the session's settings that change what it reads, whatever the server's global ones hold:
// - sql_mode to none of the server's modes: SHOW CREATE then gives every definition whole
//   (NO_TABLE_OPTIONS, NO_FIELD_OPTIONS, NO_KEY_OPTIONS and the compatibility modes that set them
//   would leave out engines, AUTO_INCREMENT, ON UPDATE, table and index options and a MERGE table's
//   UNION), names come in back-quotes (not under ANSI_QUOTES), a backslash in a string escapes (not
//   under NO_BACKSLASH_ESCAPES) and a CHAR value comes without the padding of
//   PAD_CHAR_TO_FULL_LENGTH. The modes a dump replays under are its own, set by its header; the mode
//   each routine, trigger and event was made under comes from the server's record of it. Nothing
//   below 4.1.0.
// - sql_select_limit to none: a limit would cut short every SELECT, of a table's rows as of the
//   lists of columns, tables and objects read from information_schema.
// - system_versioning_asof to DEFAULT: a SELECT of a system-versioned table without FOR SYSTEM_TIME
//   then reads its current rows, not the rows of the global's point in time (which a table made
//   after it does not even have). Nothing below MariaDB 10.3.4, which has no such variable.
// False when the server refused a statement.
bool UseReadingSession(CSqlConnection& source);
