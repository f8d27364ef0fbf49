#pragma once
// The backup files a restore task replays, in order. SUM_FILES is the count as stored.

#include "model/SFileInfo.h"

#include <cstdint>
#include <string>
#include <vector>

struct SRestoreFiles {
    std::int32_t SUM_FILES = 0;
    std::vector<SFileInfo> ARRAY_RESTORE_FILES;
    std::string RESTORE_ZIP_PASSWORD;
};
