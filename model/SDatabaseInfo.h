#pragma once
// One database with its tables. Two entries are equal when the database names match exactly.

#include "model/STableInfo.h"
#include "model/TaskCodes.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDatabaseInfo {
    std::uint8_t SELECTED = Selected::NotChosen; // Selected
    std::string DATABASE;
    std::vector<STableInfo> TABLES;

    bool operator==(const SDatabaseInfo& other) const { return DATABASE == other.DATABASE; }
};
