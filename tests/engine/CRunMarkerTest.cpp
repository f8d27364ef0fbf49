#include "engine/CRunMarker.h"

#include "platform/Clock.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace {

CTaskItem TaskWithLogList(const std::string& logList) {
    CTaskItem task;
    task.LOG_LIST_FILE = logList;
    return task;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

TEST(CRunMarker, MarksARunFromItsStartToItsEnd) {
    testsupport::TaskTestEnvironment environment;
    const platform::Clock::Override clock([] { return platform::DateTime::FromParts(2031, 3, 4, 10, 5, 9); });
    const CTaskItem task = TaskWithLogList("../nightly.log.list");
    const std::string path = CRunMarker::PathFor(task);
    EXPECT_EQ(path, environment.LogsFolder() + "nightly.log.list.running") << "a bare name in Logs";
    {
        const CRunMarker marker(task);
        ASSERT_TRUE(Exists(path));
        EXPECT_EQ(CRunMarker::StartTimeIn(path), "2031-03-04 10:05:09");
    }
    EXPECT_FALSE(Exists(path)) << "a run that ended leaves no mark";

    // A run that outlives its revocation ends after a later run of the task began: the later
    // run's mark stays.
    std::optional<CRunMarker> revoked(std::in_place, task);
    const CRunMarker later(task);
    revoked.reset();
    EXPECT_TRUE(Exists(path));

    EXPECT_EQ(CRunMarker::PathFor(TaskWithLogList("")), "");
    EXPECT_EQ(CRunMarker::StartTimeIn(environment.LogsFolder() + "missing.running"), "");
}

// The mark is made and read only in the real "Logs" folder, as a regular file: nothing is made
// behind a link put in its place, and a FIFO in the mark's place is not waited for.
TEST(CRunMarker, NeverGoesThroughALinkNorWaitsForAFifo) {
    testsupport::TaskTestEnvironment environment;
    const CTaskItem task = TaskWithLogList("nightly.log.list");
    const std::string path = CRunMarker::PathFor(task);
    std::filesystem::create_directories(environment.LogsFolder());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(CRunMarker::StartTimeIn(path), "");

    testsupport::TempFolder elsewhere;
    std::filesystem::remove_all(environment.LogsFolder());
    std::filesystem::create_directory_symlink(elsewhere.Path(), environment.DataFolder() + "Logs");
    {
        const CRunMarker marker(task);
        EXPECT_EQ(testsupport::FolderEntries(elsewhere.Path()), std::vector<std::string>{});
    }
    testsupport::WriteWholeFile(elsewhere.File("nightly.log.list.running"), "2031-03-04 10:05:09\n");
    EXPECT_EQ(CRunMarker::StartTimeIn(path), "") << "read through the link";
}
