// What the program makes takes its mode from the folder it is made in: the group's in a folder its
// group shares (setgid, group-writable), private to the user anywhere else.

#include "platform/NewEntryModes.h"
#include "platform/AtomicFile.h"
#include "platform/RunnerLock.h"

#include "support/ScopedUmask.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ScopedUmask;
using testsupport::TempFolder;

namespace {

constexpr gid_t kSharingGroup = 4242;

struct SEntry {
    unsigned mode;
    gid_t group;
};

SEntry EntryAt(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return {static_cast<unsigned>(info.st_mode & 07777), info.st_gid};
}

} // namespace

TEST(NewEntryModes, TheFolderDecidesAsATable) {
    struct Case {
        unsigned folderMode;
        unsigned file;
        unsigned folder;
    } cases[] = {
        {S_IFDIR | 02770, 0660, 02770}, // as the all-users folder is prepared
        {S_IFDIR | 02775, 0660, 02770},
        {S_IFDIR | 02070, 0660, 02770},
        {S_IFDIR | 02750, 0600, 0700}, // the group may not write in it
        {S_IFDIR | 0770, 0600, 0700},  // no setgid: not shared
        {S_IFDIR | 0700, 0600, 0700},
        {S_IFDIR | 01777, 0600, 0700}, // a shared temporary folder is nobody's group's
        {S_IFREG | 02770, 0600, 0700}, // not a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.folderMode);
        const platform::NewEntryModes modes = platform::NewEntryModesFor(c.folderMode);
        EXPECT_EQ(modes.file, c.file);
        EXPECT_EQ(modes.folder, c.folder);
    }
}

// Files replaced, folders made one level or a path at a time, and the runner's lock, in a folder
// shared by its group and in a private one, under a umask that would take the group's bits away.
TEST(NewEntryModes, FilesAndFoldersKeepTheModeOfTheirFolder) {
    ScopedUmask mask(022);
    TempFolder root;
    const std::string shared = root.File("shared"), alone = root.File("alone");
    ASSERT_TRUE(platform::CreateFolder(alone, 0700));
    ASSERT_TRUE(platform::CreateFolder(shared, 0700));
    ASSERT_EQ(::chown(shared.c_str(), static_cast<uid_t>(-1), kSharingGroup), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 02770), 0);

    struct Case {
        std::string folder;
        unsigned file;
        unsigned subFolder;
        gid_t group;
    } cases[] = {{shared, 0660, 02770, kSharingGroup}, {alone, 0600, 0700, ::getegid()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(platform::ReplaceFile(c.folder + "/tasks_pro.tsk", "first"));
        ASSERT_TRUE(platform::ReplaceFile(c.folder + "/tasks_pro.tsk", "second")); // rewritten
        ASSERT_TRUE(platform::CreateFolder(c.folder + "/Logs"));
        ASSERT_TRUE(platform::CreateFolderPath(c.folder + "/Data/2026/12"));
        ASSERT_TRUE(platform::ReplaceFile(c.folder + "/Logs/run.log", "line"));
        platform::RunnerLock lock;
        ASSERT_TRUE(lock.Acquire(c.folder + "/", "dorvane"));
        for (const char* file : {"/tasks_pro.tsk", "/Logs/run.log", "/runner.lock"}) {
            const SEntry entry = EntryAt(c.folder + file);
            EXPECT_EQ(entry.mode, c.file) << file;
            EXPECT_EQ(entry.group, c.group) << file;
        }
        for (const char* folder : {"/Logs", "/Data", "/Data/2026", "/Data/2026/12"}) {
            const SEntry entry = EntryAt(c.folder + folder);
            EXPECT_EQ(entry.mode, c.subFolder) << folder;
            EXPECT_EQ(entry.group, c.group) << folder;
        }
    }
    EXPECT_EQ(platform::ReplaceFile(root.File("alone/export.txt"), "x", 0644), true);
    EXPECT_EQ(EntryAt(root.File("alone/export.txt")).mode, 0644u) << "permissions asked for stand";
}
