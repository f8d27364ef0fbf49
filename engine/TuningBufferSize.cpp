/*
 * A non-positive size becomes the default, and a size above kMostTuningBufferKB becomes that most.
 */
#include "engine/TuningBufferSize.h"

std::int32_t UsableBufferKB(std::int32_t configuredKB) {
    if (configuredKB <= 0)
        return kDefaultTuningBufferKB;
    return configuredKB > kMostTuningBufferKB ? kMostTuningBufferKB : configuredKB;
}
