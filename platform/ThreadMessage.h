#pragma once
// A message posted to a worker thread's queue.

#include <cstdint>

namespace platform {

// The message that asks a worker thread to end.
constexpr std::uint32_t WM_QUIT = 0x0012;
// The wall clock was set (ClockChanges.h).
constexpr std::uint32_t WM_TIMECHANGE = 0x001E;
// The first message number a program gives a meaning of its own.
constexpr std::uint32_t WM_USER = 0x0400;

struct ThreadMessage {
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

} // namespace platform
