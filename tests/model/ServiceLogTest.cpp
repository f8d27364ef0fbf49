/*
 * Tests WriteServiceLog, which appends one line to service.log in the data folder: the time in
 * brackets, two tabs, the message as given and a CRLF. FixedClock makes the time predictable, and
 * ScopedDataFolder chooses the data folder, or none, for a test's scope.
 */
#include "model/ServiceLog.h"
#include "model/DataFolderUse.h"
#include "platform/Clock.h"
#include "support/DataFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;

namespace {

// The returned override replaces the clock's time only while it lives, which is why the first test
// ends it in an inner block.
platform::Clock::Override FixedClock(platform::DateTime time) {
    return platform::Clock::Override([time] { return time; });
}

} // namespace

TEST(ServiceLog, AppendsOneExactLineAfterTheExistingContent) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    testsupport::WriteWholeFile(dir.File("service.log"), "earlier content without line end");
    {
        // The expected line shows the format: a four-digit year and two-digit month, day, hour,
        // minute and second, with two spaces between date and time.
        auto clock = FixedClock(platform::DateTime::FromParts(2025, 1, 2, 9, 5, 7));
        // Nothing is added before the new line, so it runs straight on from content that lacked a
        // line end.
        ASSERT_TRUE(WriteServiceLog("Dorvane Service started."));
    }
    EXPECT_EQ(ReadWholeFile(dir.File("service.log")),
              "earlier content without line end[2025-01-02  09:05:07]\t\tDorvane Service started.\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Logs")) << "a set data folder creates no folders";
}

TEST(ServiceLog, MessageIsWrittenUnchangedAndAnUnreadableClockGivesMinusOnes) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    // A default DateTime cannot be read as a time, so every part prints as -1 in the same
    // bracketed layout.
    auto clock = FixedClock(platform::DateTime());
    ASSERT_TRUE(WriteServiceLog("100% done\r\nsecond line"));
    EXPECT_EQ(ReadWholeFile(dir.File("service.log")), "[-1--1--1  -1:-1:-1]\t\t100% done\r\nsecond line\r\n");
    // The file is created readable and writable by its owner alone.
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

// A line logged before the start chose the data folder decides nothing about where the data live:
// no folder is chosen or made (not the one "appdata.ini" in the program folder names, nor one below
// the program folder), and the line is not lost: it goes to standard error under the program's name,
// unless the caller says it there itself.
TEST(ServiceLog, ALineBeforeTheStartChoosesNoFolderAndGoesToStandardError) {
    TempFolder program;
    TempFolder base;
    // appdata.ini holds the base folder's path followed by a NUL and further bytes, so it names a
    // real folder, which must still stay empty.
    testsupport::WriteWholeFile(program.File("appdata.ini"), base.Path().string() + std::string("\0junk", 5));
    struct Case {
        const char* what;
        LogEcho echo;
        std::string said;
    } cases[] = {
        {"echoed", LogEcho::WhenUnwritable,
         std::string(program_invocation_short_name) + ": a refused file\n"},
        {"said by the caller", LogEcho::No, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedDataFolder folder("", program.Folder());
        testing::internal::CaptureStderr();
        // With LogEcho::WhenUnwritable the refused line goes to standard error after the program's
        // short name and a colon; with LogEcho::No nothing is printed.
        EXPECT_FALSE(WriteServiceLog("a refused file", c.echo));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(DataFolderPath(), "");
        EXPECT_EQ(testsupport::FolderEntries(program.Path()), std::vector<std::string>{"appdata.ini"});
        EXPECT_EQ(testsupport::FolderEntries(base.Path()), std::vector<std::string>{});
    }
}

TEST(ServiceLog, UnwritableFolderGivesFalse) {
    // A folder below /proc cannot be made or written, so the write returns false.
    testsupport::ScopedDataFolder folder("/proc/no-such-folder/");
    EXPECT_FALSE(WriteServiceLog("x"));
}
