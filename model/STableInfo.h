#pragma once
// One table or view. Two entries are equal when database and table names match exactly.

#include "model/TaskCodes.h"

#include <cstdint>
#include <string>

struct STableInfo {
    std::uint8_t SELECTED = Selected::NotChosen;  // Selected: NotChosen or Whole
    std::uint8_t TABLE_TYPE = TableType::Unknown; // TableType
    std::string DATABASE;
    std::string TABLE_NAME;

    bool operator==(const STableInfo& other) const {
        return DATABASE == other.DATABASE && TABLE_NAME == other.TABLE_NAME;
    }
};
