#pragma once
// One column of a table being exported, from one row of SHOW COLUMNS.

#include <cstdint>
#include <string>

struct SExportColumn {
    std::int32_t nFlags = 0; // bit 0: the column does not allow NULL
    std::string strName;
    std::string strDefault;      // empty when the default is NULL
    std::int32_t nFieldType = 0; // a MySQL field type number (enum_field_types)
};
