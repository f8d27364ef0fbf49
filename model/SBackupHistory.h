#pragma once
// The backup history of one task, oldest run first. SUM_HISTORY is the count as stored.

#include "model/SBackupHistoryInfo.h"

#include <cstdint>
#include <vector>

struct SBackupHistory {
    std::int32_t SUM_HISTORY = 0;
    std::vector<SBackupHistoryInfo> ARRAY_BACKUP_HISTORY;
};
