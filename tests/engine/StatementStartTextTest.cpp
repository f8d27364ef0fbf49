// Where a statement of an SQL file starts, as a run log names it.

#include "engine/restore/StatementStartText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::ExclusiveFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

// The line and the first characters of the statement; far into a file (a hole of a gigabyte before
// the statement) the lines are counted under the stop check, which ends the counting at once.
TEST(StatementStartText, TheLineAndItsBeginningUnlessAStopEndsTheCounting) {
    TempFolder dir;
    WriteWholeFile(dir.File("a.sql"), "SELECT 1;\nSELECT 2;\r\nINSERT INTO t VALUES (");
    ExclusiveFile file;
    ASSERT_TRUE(file.Open(dir.File("a.sql"), ExclusiveFile::Mode::Read));
    EXPECT_EQ(StatementStartText(file, 0), "line 1: SELECT 1;");
    EXPECT_EQ(StatementStartText(file, 10), "line 2: SELECT 2;");
    EXPECT_EQ(StatementStartText(file, 21), "line 3: INSERT INTO t VALUES (");

    const std::int64_t far = std::int64_t{1} << 30;
    WriteWholeFile(dir.File("far.sql"), "");
    std::filesystem::resize_file(dir.File("far.sql"), static_cast<std::uintmax_t>(far));
    ExclusiveFile farFile;
    ASSERT_TRUE(farFile.Open(dir.File("far.sql"), ExclusiveFile::Mode::Read));
    int checks = 0;
    EXPECT_EQ(StatementStartText(farFile, far - 1, [&] { return ++checks >= 2; }), "");
    EXPECT_EQ(checks, 2) << "the counting ended at the stop";
}
