/*
 * Checks CleanFileName against a table. Slashes, backslashes, control characters and *?"<>|: are
 * dropped, outer whitespace is trimmed, and inner spaces, dots and non-ASCII letters are kept.
 */
#include "platform/CleanFileName.h"

#include <gtest/gtest.h>

TEST(CleanFileName, RemovesWhatAFileNameCannotHoldAndTrims) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Nightly: shop", "Nightly shop"},
        {"  a/b\\c  ", "abc"},
        {"\t\r\n*?\"<>|:", ""},
        {"../../etc/passwd", "....etcpasswd"},
        {" inner  space ", "inner  space"},
        {"ünïcode_name-1.2", "ünïcode_name-1.2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::CleanFileName(c.in), c.out) << c.in;
}
