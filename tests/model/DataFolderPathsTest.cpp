// The files and the default backup folder of a data folder, named in one place each.

#include "model/DefaultBackupFolder.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "support/DataFiles.h"

#include <gtest/gtest.h>

TEST(DataFolderPaths, TheDataFilesAndTheDefaultBackupFolderLieInTheDataFolder) {
    const testsupport::ScopedDataFolder folder("/srv/dorvane data/");
    EXPECT_EQ(TaskListFilePath(), "/srv/dorvane data/tasks_pro.tsk");
    EXPECT_EQ(SystemOptionsFilePath(), "/srv/dorvane data/opt_pro.dll");
    EXPECT_EQ(ServerListFilePath(), "/srv/dorvane data/myserver.dll");
    EXPECT_EQ(DefaultBackupFolder("/srv/dorvane data/"), "/srv/dorvane data/Data/");
}
