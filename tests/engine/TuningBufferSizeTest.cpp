// The buffer sizes of the tuning file as a run uses them, as a table of values.

#include "engine/TuningBufferSize.h"

#include <gtest/gtest.h>

#include <limits>

TEST(UsableBufferKB, SizesThatCannotWorkFallBack) {
    const struct {
        std::int32_t configured;
        std::int32_t used;
    } cases[] = {
        {std::numeric_limits<std::int32_t>::min(), 2},
        {-1, 2},
        {0, 2},
        {1, 1},
        {2, 2},
        {1024, 1024},
        {64 * 1024, 64 * 1024},
        {64 * 1024 + 1, 64 * 1024},
        {std::numeric_limits<std::int32_t>::max(), 64 * 1024},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UsableBufferKB(c.configured), c.used) << c.configured;
}
