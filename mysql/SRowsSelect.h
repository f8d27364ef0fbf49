#pragma once
// How the rows of a table are read for a dump, from the table's columns.
//
// A table of plain columns is read with SELECT * and its INSERT names no columns. Otherwise the
// columns are read by name: INVISIBLE ones, which SELECT * leaves out, are read and the INSERT
// names its columns; generated ones take no value, so they are neither read nor named; a FLOAT is
// read as a DOUBLE (which holds every FLOAT exactly) under its own name, because the server's text
// of a FLOAT keeps only six significant digits.

#include "mysql/STableColumn.h"

#include <string>
#include <vector>

struct SRowsSelect {
    std::string list = "*";    // the select list
    bool nameColumns = false;  // the INSERT names its columns
    std::vector<bool> asFloat; // by column of the result: a FLOAT read as a DOUBLE
};

// names quoted as QuoteName does with quote.
SRowsSelect PlanRowsSelect(const std::vector<STableColumn>& columns, int quote);
