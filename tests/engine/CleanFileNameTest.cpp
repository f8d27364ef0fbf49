/*
 * CleanFileName drops separators, reserved punctuation, tabs and line breaks, keeps inner spaces
 * and trims both ends.
 */
#include "engine/CleanFileName.h"

#include <gtest/gtest.h>

TEST(CleanFileName, RemovesWhatNoFileNameHoldsAndTrims) {
    EXPECT_EQ(CleanFileName("  a/b\\c:d*e?f\"g<h>i|j\r\n\tk  "), "abcdefghijk");
    EXPECT_EQ(CleanFileName("Nightly backup"), "Nightly backup");
    EXPECT_EQ(CleanFileName(" /// "), "");
}
