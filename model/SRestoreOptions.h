#pragma once
// The error handling of a restore.

#include <cstdint>

struct SRestoreOptions {
    std::uint8_t CONTINUE_SQL_ERROR = 1;
    std::uint8_t CONTINUE_FILE_ERROR = 1;
};
