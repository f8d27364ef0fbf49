#pragma once
// Tuning values of a task run, read at the start of every run.

#include <cstdint>

struct SIniSettings {
    std::int32_t nDelay = 0; // milliseconds before each row, statement or batch
    std::int32_t nReserved = 2;
    std::int32_t nReadBufferKB = 2;
    std::int32_t nGzipBufferKB = 2;
};
