#pragma once
// The databases of a backup or copy task. SUM_DATABASES is the count as stored; everything else
// goes by the array's own size.

#include "model/SDatabaseInfo.h"

#include <cstdint>
#include <vector>

struct SBackupDatabases {
    std::int32_t SUM_DATABASES = 0;
    std::vector<SDatabaseInfo> ARRAY_DATABASES_INFO;
};
