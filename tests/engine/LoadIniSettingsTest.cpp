/*
 * Tests LoadIniSettings, which reads dvnpro.ini from the program folder into an SIniSettings
 * record and returns whether the file was read.
 */
#include "engine/LoadIniSettings.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::TaskTestEnvironment;

namespace {

struct IniCase {
    const char* text;
    SIniSettings expected;
};

} // namespace

// Each of the first four lines fills one field with all its digits concatenated, dropping signs
// and other characters. A fifth line is ignored, and an overflowing number clamps to 2147483647.
// An empty file still returns true.
TEST(LoadIniSettings, ReadsDigitsOfUpToFourLines) {
    const IniCase cases[] = {
        {"500\r\n7\r\n", {500, 7, 2, 2}},
        {"1 2 3\n", {123, 2, 2, 2}},
        {"1\n2\n3\n4\n5\n", {1, 2, 3, 4}},
        {"\n\n16\n", {0, 2, 16, 2}},         // lines without digits keep their fields
        {"-40\nabc\n8x9\n", {40, 2, 89, 2}}, // the sign and letters are skipped
        {"99999999999\n", {2147483647, 2, 2, 2}},
        {"", {0, 2, 2, 2}},
    };
    TaskTestEnvironment environment;
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.text);
        environment.WriteIniFile(c.text);
        SIniSettings settings;
        EXPECT_TRUE(LoadIniSettings(&settings));
        EXPECT_EQ(settings.nDelay, c.expected.nDelay);
        EXPECT_EQ(settings.nReserved, c.expected.nReserved);
        EXPECT_EQ(settings.nReadBufferKB, c.expected.nReadBufferKB);
        EXPECT_EQ(settings.nGzipBufferKB, c.expected.nGzipBufferKB);
    }
}

// With no file, the call returns false and a value already set stays.
TEST(LoadIniSettings, MissingOrUnreadableFileKeepsTheRecord) {
    TaskTestEnvironment environment;
    SIniSettings settings;
    settings.nDelay = 9;
    EXPECT_FALSE(LoadIniSettings(&settings));
    EXPECT_EQ(settings.nDelay, 9);

    // A folder with the file's name opens but fails to read, so the call returns false and the
    // defaults 0, 2, 2, 2 stay.
    std::filesystem::create_directory(environment.ProgramFolder() + "dvnpro.ini"); // opens, cannot be read
    SIniSettings defaults;
    EXPECT_FALSE(LoadIniSettings(&defaults));
    EXPECT_EQ(defaults.nDelay, 0);
    EXPECT_EQ(defaults.nReserved, 2);
    EXPECT_EQ(defaults.nReadBufferKB, 2);
    EXPECT_EQ(defaults.nGzipBufferKB, 2);
}
