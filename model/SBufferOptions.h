#pragma once
// How much the dump writer and the restore collect before they write or execute.

#include <cstdint>

struct SBufferOptions {
    // 0 every statement at once, 1 batches of BUFFER_SIZE, 2 a whole table or file at its end
    std::uint8_t BUFFER_MODE = 0;
    std::int32_t BUFFER_SIZE = 200;
};
