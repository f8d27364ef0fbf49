#pragma once
// The columns of a table, invisible and generated ones included.

#include "mysql/CSqlConnection.h"
#include "mysql/STableColumn.h"

#include <string>
#include <vector>

// SHOW COLUMNS of the table (a quoted name of the current database), in the table's order, names
// in the connection's character set, so they can be sent back in a statement on it. False when the
// server refused the statement or gave no description of five or more fields; columns is then empty.
bool ReadTableColumns(CSqlConnection& connection, const std::string& quotedTable,
                      std::vector<STableColumn>& columns);
