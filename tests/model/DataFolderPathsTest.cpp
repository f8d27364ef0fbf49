// The files, the sub-folders and the default backup folder of a data folder, named in one place
// each; the names users see on disk stay as they are.

#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/DefaultBackupFolder.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "support/DataFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The folder name holds a blank and ends in a slash. Each expected path therefore has exactly one
// slash between the folder and the name.
TEST(DataFolderPaths, TheDataFilesAndTheDefaultBackupFolderLieInTheDataFolder) {
    const testsupport::ScopedDataFolder folder("/srv/dorvane data/");
    EXPECT_EQ(TaskListFilePath(), "/srv/dorvane data/tasks_pro.tsk");
    EXPECT_EQ(SystemOptionsFilePath(), "/srv/dorvane data/opt_pro.dll");
    EXPECT_EQ(ServerListFilePath(), "/srv/dorvane data/myserver.dll");
    // DefaultBackupFolder is given the folder as its argument, and its result also ends in a
    // slash.
    EXPECT_EQ(DefaultBackupFolder("/srv/dorvane data/"), "/srv/dorvane data/Data/");
}

TEST(DataFolderPaths, TheSubFoldersTheRunnersLockAndTheServiceLogKeepTheirNames) {
    const testsupport::ScopedDataFolder folder("/srv/dorvane data/");
    // The order Data, Logs, History is part of what is checked, not just the set of names.
    EXPECT_EQ(std::vector<std::string>(kDataFolderSubFolders.begin(), kDataFolderSubFolders.end()),
              (std::vector<std::string>{"Data", "Logs", "History"}));
    EXPECT_EQ(DataFilePath(kLogsSubFolder, "nightly.log.list"), "/srv/dorvane data/Logs/nightly.log.list");
    EXPECT_EQ(DataFilePath(kHistorySubFolder, "nightly.his"), "/srv/dorvane data/History/nightly.his");
    // The lock file and the service log are named from a folder passed in, not from the scoped
    // data folder.
    EXPECT_EQ(RunnerLockFileIn("/srv/dorvane data/"), "/srv/dorvane data/runner.lock");
    EXPECT_EQ(ServiceLogFileIn("/srv/dorvane data/"), "/srv/dorvane data/service.log");
}
