#pragma once
// Whether a dump file holds a table: a file of a backup of one file per table whose table's name ends
// like the name of another kind of file ("x.sql_events" gives "x.sql_events.sql") is still read as
// the table's file.

#include "platform/ChildProcess.h"

#include <string>
#include <string_view>

// What one statement of a dump tells of the file it stands in.
enum class EStatementShows {
    Nothing,     // SET, USE, CREATE DATABASE, DROP TABLE (a view's stand-in drops one too), ...
    Table,       // a table's structure or rows: CREATE TABLE or SEQUENCE, ALTER TABLE, LOCK, INSERT, REPLACE
    OtherObject, // any other CREATE or DROP: a view, routine, event, tablespace
};

// Read from the statement's first words (any case), past blanks, comments and the "/*!…" of a
// versioned comment: CREATE [OR REPLACE] [TEMPORARY] TABLE or SEQUENCE, ALTER TABLE, LOCK, INSERT and
// REPLACE show a table; CREATE DATABASE or SCHEMA and DROP TABLE, SEQUENCE, DATABASE or SCHEMA show
// nothing; any other CREATE or DROP shows another object; every other statement nothing.
EStatementShows WhatStatementShows(std::string_view statement);

// True when the first of the statements of the file `name` in the folder open as `folder` that shows
// something (WhatStatementShows, the statements cut as a restore cuts them) shows a table. False
// when none does, and when the file cannot be read as SQL (it is opened as a regular file only,
// never through a link), and when the stop check, asked before every block read, says stop.
bool HoldsATable(int folder, const std::string& name, const platform::StopCheck& stop = {});
