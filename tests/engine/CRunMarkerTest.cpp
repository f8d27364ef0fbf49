#include "engine/CRunMarker.h"

#include "platform/Clock.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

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
