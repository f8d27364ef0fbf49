#pragma once
// A message posted to a worker thread's queue.

#include <cstdint>

namespace platform {

// The message that asks a worker thread to end.
constexpr std::uint32_t WM_QUIT = 0x0012;

struct ThreadMessage {
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

} // namespace platform
