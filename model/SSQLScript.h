#pragma once
// The statements of an SQL script task, executed in order. SUM_SQL_SCRIPT is the count as stored.

#include <cstdint>
#include <string>
#include <vector>

struct SSQLScript {
    std::int32_t SUM_SQL_SCRIPT = 0;
    std::vector<std::string> ARRAY_SQL_SCRIPT;
};
