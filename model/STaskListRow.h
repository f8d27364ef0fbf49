#pragma once
// The snapshot of one task that the task list shows, and what it is made of.

#include "model/STaskTime.h"

#include <cstdint>
#include <string>

// The fields of a task its row shows, read under the task's lock. The row's texts follow from these
// and the display settings alone: a row made from an equal source with equal settings is the same.
struct STaskRowSource {
    std::string strName;
    std::uint8_t nTaskType = 0;
    std::uint8_t nRunType = 0;
    std::uint8_t nStatus = 0;
    std::int32_t nPercentage = 0;
    STaskTime lastRun;
    STaskTime nextRun;

    bool operator==(const STaskRowSource&) const = default;
};

// The program-wide settings every row depends on: whether the tasks are shown as the service runs
// them (model/DataFolderUse.h ShownAsTheServiceRunsThem) and the options' date and time formats.
struct STaskRowSettings {
    bool serviceRunning = false;
    std::uint8_t dateFormat = 1;
    std::uint8_t timeFormat = 1;

    bool operator==(const STaskRowSettings&) const = default;
};

struct STaskListRow {
    std::string strName;
    std::uint8_t nTaskType = 0;
    std::uint8_t nRunType = 0;
    std::string strLastRun;
    std::string strNextRun;
    // The times the two run texts show; YEAR 0 where a text shows no time.
    STaskTime lastRun;
    STaskTime nextRun;
    std::uint8_t nStatus = 0;
    std::int32_t nPercentage = 0;
};
