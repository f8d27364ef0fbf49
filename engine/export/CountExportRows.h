#pragma once
// The total of rows an export run will write, for its percentage.

#include "model/STableInfo.h"
#include "mysql/CSqlConnection.h"

#include <cstdint>
#include <vector>

// The sum of SELECT count(*) over the entries, each in its own database. An entry whose database
// cannot be selected or whose count fails adds nothing. Leaves the last entry's database selected.
std::int64_t CountExportRows(CSqlConnection& connection, const std::vector<STableInfo>& tables, bool quote);
