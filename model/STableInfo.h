#pragma once
// One table or view. Two entries are equal when database and table names match exactly.

#include <cstdint>
#include <string>

struct STableInfo {
    std::uint8_t SELECTED = 0;   // 0 not chosen, 2 chosen
    std::uint8_t TABLE_TYPE = 0; // 1 table, 2 view, 0 unknown
    std::string DATABASE;
    std::string TABLE_NAME;

    bool operator==(const STableInfo& other) const {
        return DATABASE == other.DATABASE && TABLE_NAME == other.TABLE_NAME;
    }
};
