#pragma once
// One column of a table being exported, from one row of SHOW COLUMNS and the result's description.

#include <cstdint>
#include <string>

struct SExportColumn {
    std::int32_t nFlags = 0; // bit 0: the column does not allow NULL
    std::string strName;
    std::string strDefault;      // empty when the default is NULL
    std::string strType;         // the type text of SHOW COLUMNS
    std::int32_t nFieldType = 0; // a MySQL field type number (enum_field_types)
    bool bBinary = false;        // the values are bytes (BINARY, BLOB, BIT, GEOMETRY), as the result says
};
