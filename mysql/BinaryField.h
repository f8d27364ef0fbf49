#pragma once
// Columns whose values are bytes rather than text.

#include "mysql/CSqlResult.h"

// True for a column of the result that holds bytes: BINARY, VARBINARY, the BLOB types, BIT and
// GEOMETRY (the binary character set on a string, BLOB, BIT or GEOMETRY type). TEXT columns, also
// of the BLOB field types, and numbers and dates (binary in the field description too) are not.
bool IsBinaryField(const SSqlField& field);
