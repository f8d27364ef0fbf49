/*
 * Checks that DateTimeToTaskTime splits a valid date and time, a leap day included, into its
 * fields, and sets every field to -1 for a default-constructed DateTime.
 */
#include "model/TaskTimeConversion.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(DateTimeToTaskTime, SplitsValidTimesAndMarksInvalidOnes) {
    STaskTime time = DateTimeToTaskTime(platform::DateTime::FromParts(2024, 2, 29, 23, 59, 58));
    EXPECT_EQ(time.YEAR, 2024);
    EXPECT_EQ(time.MONTH, 2);
    EXPECT_EQ(time.DAY, 29);
    EXPECT_EQ(time.HOUR, 23);
    EXPECT_EQ(time.MINUTE, 59);
    EXPECT_EQ(time.SECOND, 58);
    // 5 for a Thursday counts Sunday as 1.
    EXPECT_EQ(time.DAY_OF_WEEK, 5); // a Thursday

    time = DateTimeToTaskTime(platform::DateTime());
    for (std::int32_t field :
         {time.YEAR, time.MONTH, time.DAY, time.HOUR, time.MINUTE, time.SECOND, time.DAY_OF_WEEK})
        EXPECT_EQ(field, -1);
}

} // namespace
