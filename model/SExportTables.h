#pragma once
// The tables and views of an export task, in export order. SUM_TABLES is the count as stored.

#include "model/STableInfo.h"

#include <cstdint>
#include <vector>

struct SExportTables {
    std::int32_t SUM_TABLES = 0;
    std::vector<STableInfo> ARRAY_EXPORT_TABLES;
};
