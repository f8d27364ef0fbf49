#pragma once
// The literal column defaults that SHOW CREATE TABLE cannot show whole: the server writes a
// column's literal default in its own utf8mb3, so each 4-byte character of it (DEFAULT '😀') reads
// as a question mark, in SHOW CREATE TABLE and in information_schema.COLUMNS alike, while the
// table keeps the character and gives it to new rows. The values of an ENUM or SET column are
// shown the same way, and neither SHOW CREATE TABLE nor information_schema gives them back.

#include "mysql/CSqlConnection.h"
#include "mysql/IRunLog.h"

#include <string>

// The table's CREATE TABLE text (as SHOW CREATE TABLE shows it, names quoted) with each such default
// as the table keeps it: for each column of a character set that holds 4-byte characters whose
// shown literal default has a question mark, DEFAULT(column), read on the source in its result
// character set, replaces the shown literal in the column's line when it differs. An ENUM or SET
// column keeps its default as shown (it must be one of the shown values); when a value it shows
// has a question mark, the log (when given) gets the warning line naming the column
// (FourByteValuesWarning). Nothing is asked when the text holds no question mark; a column the
// queries cannot tell keeps its shown default.
std::string WithFourByteDefaults(CSqlConnection& source, const std::string& database,
                                 const std::string& table, std::string create, IRunLog* log = nullptr);

// The warning line of an ENUM or SET column whose shown values may have lost 4-byte characters.
std::string FourByteValuesWarning(const std::string& database, const std::string& table,
                                  const std::string& column);
