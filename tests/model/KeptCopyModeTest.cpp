// A copy of a data file kept beside it takes the file mode of its folder, as the file it keeps: in a
// folder shared with a group (setgid, group-writable: the data folder of all users) the group goes
// on reading and replacing it, anywhere else it is private.

#include "model/KeptDataFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::TempFolder;

TEST(KeptCopyMode, TheCopyTakesTheFileModeOfItsFolder) {
    const struct {
        const char* folder;
        unsigned folderMode;
        unsigned copyMode;
    } cases[] = {{"shared", 02770, 0660}, {"private", 0700, 0600}, {"group without setgid", 0770, 0600}};
    TempFolder root;
    const mode_t umask = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = root.File(c.folder);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        std::string keptAs;
        ASSERT_TRUE(KeepCopyBeside(folder + "/tasks_pro.tsk", "the original", &keptAs));
        EXPECT_EQ(keptAs, folder + "/tasks_pro.tsk.bak");
        struct stat info {};
        ASSERT_EQ(::stat(keptAs.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.copyMode);
        EXPECT_EQ(testsupport::ReadWholeFile(keptAs), "the original");
    }
    ::umask(umask);
}
