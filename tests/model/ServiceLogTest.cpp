#include "model/ServiceLog.h"
#include "model/Globals.h"
#include "platform/Clock.h"
#include "support/DataFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;

namespace {

platform::Clock::Override FixedClock(platform::DateTime time) {
    return platform::Clock::Override([time] { return time; });
}

} // namespace

TEST(ServiceLog, AppendsOneExactLineAfterTheExistingContent) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    testsupport::WriteWholeFile(dir.File("service.log"), "earlier content without line end");
    {
        auto clock = FixedClock(platform::DateTime::FromParts(2025, 1, 2, 9, 5, 7));
        ASSERT_TRUE(WriteServiceLog("Dorvane Service started."));
    }
    EXPECT_EQ(ReadWholeFile(dir.File("service.log")),
              "earlier content without line end[2025-01-02  09:05:07]\t\tDorvane Service started.\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Logs")) << "a set data folder creates no folders";
}

TEST(ServiceLog, MessageIsWrittenUnchangedAndAnUnreadableClockGivesMinusOnes) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    auto clock = FixedClock(platform::DateTime());
    ASSERT_TRUE(WriteServiceLog("100% done\r\nsecond line"));
    EXPECT_EQ(ReadWholeFile(dir.File("service.log")), "[-1--1--1  -1:-1:-1]\t\t100% done\r\nsecond line\r\n");
    EXPECT_EQ(std::filesystem::status(dir.File("service.log")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ServiceLog, EmptyMessageCreatesTheFileAndWritesNothing) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    ASSERT_TRUE(WriteServiceLog(""));
    EXPECT_TRUE(std::filesystem::exists(dir.File("service.log")));
    EXPECT_EQ(ReadWholeFile(dir.File("service.log")), "");
}

// With no data folder set, "appdata.ini" in the program folder names the base folder (a slash is
// added when it lacks one); without it the program folder is the base.
TEST(ServiceLog, SettlesAnEmptyDataFolder) {
    TempFolder program;
    TempFolder base;
    struct Case {
        const char* what;
        bool withIni;
        std::string expectedBase;
    } cases[] = {{"from appdata.ini", true, base.Folder()}, {"program folder", false, program.Folder()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(program.File("appdata.ini"));
        if (c.withIni)
            testsupport::WriteWholeFile(program.File("appdata.ini"),
                                        base.Path().string() + std::string("\0junk", 5));
        testsupport::ScopedDataFolder folder("", program.Folder());
        ASSERT_TRUE(WriteServiceLog("x"));
        std::string expected = c.expectedBase + "Vantorel Software/MySQL/Dorvane/";
        EXPECT_EQ(g_strDataFolder, expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected + "Data"));
        EXPECT_TRUE(std::filesystem::is_directory(expected + "Logs"));
        EXPECT_EQ(std::filesystem::status(expected).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        EXPECT_NE(ReadWholeFile(expected + "service.log").find("\t\tx\r\n"), std::string::npos);
    }
}

TEST(ServiceLog, UnwritableFolderGivesFalse) {
    testsupport::ScopedDataFolder folder("/proc/no-such-folder/");
    EXPECT_FALSE(WriteServiceLog("x"));
}
