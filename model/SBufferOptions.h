#pragma once
// How much the dump writer and the restore collect before they write or execute.

#include "model/TaskCodes.h"

#include <cstdint>

struct SBufferOptions {
    std::uint8_t BUFFER_MODE = BufferMode::EveryStatement; // BufferMode
    std::int32_t BUFFER_SIZE = 200;
};
