#pragma once
// The snapshot of one task that the task list shows.

#include <cstdint>
#include <string>

struct STaskListRow {
    std::string strName;
    std::uint8_t nTaskType = 0;
    std::uint8_t nRunType = 0;
    std::string strLastRun;
    std::string strNextRun;
    std::uint8_t nStatus = 0;
    std::int32_t nPercentage = 0;
};
