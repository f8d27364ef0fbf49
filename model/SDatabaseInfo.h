#pragma once
// One database with its tables. Two entries are equal when the database names match exactly.

#include "model/STableInfo.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDatabaseInfo {
    std::uint8_t SELECTED = 0; // 0 not chosen, 1 some tables chosen, 2 whole database
    std::string DATABASE;
    std::vector<STableInfo> TABLES;

    bool operator==(const SDatabaseInfo& other) const { return DATABASE == other.DATABASE; }
};
