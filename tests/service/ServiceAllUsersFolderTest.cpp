// Every member of the service's group writes the task list of all users: only the service's
// account runs those tasks, never a member's own dvnsvc.

#include "service/ServiceRunner.h"

#include "model/AppFolders.h"

#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

TEST(ServiceAllUsersFolder, AMembersServiceRunsNoneOfItsTasksButThoseOfItsOwnFolder) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TempFolder common;
    OverrideCommonAppDataFolder(common.Folder());
    ASSERT_TRUE(CreateDataFolderBelow(common.Folder()));
    const std::string allUsers = DataFolderBelow(common.Folder());

    // However the folder is named.
    for (const std::string& given : {allUsers, allUsers.substr(0, allUsers.size() - 1)}) {
        SCOPED_TRACE(given);
        bool ran = false;
        // The callback sets ran only if the runner starts, so kServiceFailed with ran still false
        // shows the refusal came before any task could run.
        EXPECT_EQ(RunTaskService(given, testsupport::kInProcessRunner, [&] { ran = true; }), kServiceFailed);
        EXPECT_FALSE(ran);
        const std::string log = testsupport::ReadWholeFile(allUsers + "service.log");
        // The message names allUsers with its trailing '/' even when the folder was given without
        // it.
        EXPECT_NE(log.find("Dorvane Service did not start: the tasks of " + allUsers +
                           " run only as the account dvnsvc, never as "),
                  std::string::npos)
            << log;
        // The expected account is uid 1000 with the test process's own effective gid.
        EXPECT_NE(log.find("(uid 1000, gid " + std::to_string(::getegid()) +
                           "): the system unit runs them (systemctl enable --now dvnsvc)."),
                  std::string::npos)
            << log;
    }

    bool ran = false;
    // The member's own data folder is accepted: the runner runs and the service ends with
    // kServiceStopped.
    EXPECT_EQ(RunTaskService(environment.DataFolder(), testsupport::kInProcessRunner, [&] { ran = true; }),
              kServiceStopped);
    EXPECT_TRUE(ran) << "the member's own folder";
    OverrideCommonAppDataFolder({});
}
