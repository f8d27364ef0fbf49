#pragma once
// A task time as this process read it from the clock, with the running number of its minute
// (platform/Clock.h), which counts real minutes where the local time repeats or skips some. Kept
// in memory only: the data files store the local time alone. The number belongs to the task time
// while that still holds the same fields.

#include "model/STaskTime.h"

#include <cstdint>

struct STaskTimeMinute {
    STaskTime time;
    std::int64_t minute = 0;
};
