// Each account's Work-for choice, kept in its own configuration folder and read only when no other
// account can have written or replaced it.

#include "model/WorkForChoiceFile.h"
#include "model/AppFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

namespace {

namespace fs = std::filesystem;

// A uid other than the test's own, used only by the cases that need root to chown a file or folder
// to it.
constexpr uid_t kOtherAccount = 4242;

// lstat reports on the path itself rather than a link's target; the mask keeps the setuid, setgid
// and sticky bits with the permissions, and 0 stands for a path that cannot be stat'ed.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(WorkForChoiceFile, IsFourLittleEndianBytesInTheAccountsOwnFolder) {
    TempFolder root;
    const std::string config = root.Folder() + "config/Dorvane/";
    EXPECT_EQ(WorkForChoiceFileIn(config), config + "allusers.dat");
    EXPECT_EQ(ReadWorkForChoice(config), 0) << "no folder, no choice";
    EXPECT_FALSE(fs::exists(config)) << "reading makes nothing";

    ASSERT_TRUE(WriteWorkForChoice(config, 1));
    EXPECT_EQ(ReadWorkForChoice(config), 1);
    // Four bytes, least significant first: the choice 1 is 01 00 00 00.
    EXPECT_EQ(ReadWholeFile(WorkForChoiceFileIn(config)), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(ModeOf(WorkForChoiceFileIn(config)), 0600u);
    EXPECT_EQ(ModeOf(config), 0700u);
    ASSERT_TRUE(WriteWorkForChoice(config, 0x01020304));
    // Traced with 0x01020304: the bytes come out 04 03 02 01, which shows the order is reversed
    // and not only that 1 lands first.
    EXPECT_EQ(ReadWholeFile(WorkForChoiceFileIn(config)), "\x04\x03\x02\x01");
    // Two bytes, 01 00: the read gives 0, not the 1 that a shorter read of the same bytes would
    // give.
    WriteWholeFile(WorkForChoiceFileIn(config), std::string("\x01\x00", 2));
    EXPECT_EQ(ReadWorkForChoice(config), 0) << "a short file is no choice";
    WriteWholeFile(WorkForChoiceFileIn(config), "<?xml version=\"1.0\"?>");
    EXPECT_EQ(ReadWorkForChoice(config), 0) << "nor is a longer one";
}

// A choice another account may have written or put in place decides nothing: whatever the file
// says, the account works for itself. Nothing is followed, and a FIFO is never waited for.
TEST(WorkForChoiceFile, OneAnotherAccountCouldHaveWrittenIsNoChoice) {
    // Cases marked needsRoot chown to kOtherAccount, which only root may do, so they are skipped
    // for other accounts.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<void(const std::string& config, const std::string& file)> prepare;
        std::int32_t read;
    } const cases[] = {
        {"the account's own file", false, [](const std::string&, const std::string&) {}, 1},
        {"a FIFO", false,
         [](const std::string&, const std::string& file) {
             fs::remove(file);
             // The FIFO takes the written file's place; a read that waited on its open would hang
             // the test instead of returning 0.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         0},
        {"a link to a file saying 1", false,
         [](const std::string& config, const std::string& file) {
             // The link points at the very file that says 1, so only a read that refuses the link
             // gives 0.
             fs::rename(file, config + "elsewhere");
             fs::create_symlink(config + "elsewhere", file);
         },
         0},
        {"a file others may write", false,
         [](const std::string&, const std::string& file) { fs::permissions(file, fs::perms(0662)); }, 0},
        {"a file its group may write", false,
         [](const std::string&, const std::string& file) { fs::permissions(file, fs::perms(0660)); }, 0},
        {"a folder everyone may write", false,
         [](const std::string& config, const std::string&) { fs::permissions(config, fs::perms(01777)); }, 0},
        {"another account's file", true,
         [](const std::string&, const std::string& file) {
             ASSERT_EQ(::chown(file.c_str(), kOtherAccount, 0), 0);
         },
         0},
        {"another account's folder", true,
         [](const std::string& config, const std::string&) {
             ASSERT_EQ(::chown(config.c_str(), kOtherAccount, 0), 0);
         },
         0},
        {"a folder another group may write", true,
         [](const std::string& config, const std::string&) {
             // The owner stays the account and the group becomes another one; 02770 then lets that
             // group write the folder.
             ASSERT_EQ(::chown(config.c_str(), ::geteuid(), kOtherAccount), 0);
             fs::permissions(config, fs::perms(02770));
         },
         0},
    };
    // Each case gets its own home, so a chmod or chown made by one case does not carry into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root)
            continue;
        TempFolder home;
        const std::string config = home.Folder() + "Dorvane/";
        // Every case starts from a good file saying 1; the first case, left untouched, shows it
        // reads back as 1.
        ASSERT_TRUE(WriteWorkForChoice(config, 1));
        c.prepare(config, WorkForChoiceFileIn(config));
        EXPECT_EQ(ReadWorkForChoice(config), c.read);
    }
}

// A folder another account may write is no place for the choice: it is not written there.
TEST(WorkForChoiceFile, IsNotWrittenIntoAFolderOthersMayWrite) {
    TempFolder home;
    const std::string config = home.Folder() + "Dorvane/";
    fs::create_directory(config);
    // 0777 lets every account write the folder, so the write must refuse and leave no file behind.
    fs::permissions(config, fs::perms(0777));
    EXPECT_FALSE(WriteWorkForChoice(config, 1));
    EXPECT_FALSE(fs::exists(WorkForChoiceFileIn(config)));
}

TEST(WorkForChoiceFile, TheConfigurationFolderFollowsXdgConfigHome) {
    // Both variables are saved first because setenv changes the environment of the whole test
    // process; an XDG_CONFIG_HOME that was unset is restored by unsetting it.
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string savedHomeText = savedHome ? savedHome : "";
    ::setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    EXPECT_EQ(GetUserConfigFolder(), "/srv/config/Dorvane/");
    ::setenv("XDG_CONFIG_HOME", "relative/not/used", 1);
    ::setenv("HOME", "/home/ann", 1);
    // The relative XDG_CONFIG_HOME is passed over, and the folder is built from HOME plus .config.
    EXPECT_EQ(GetUserConfigFolder(), "/home/ann/.config/Dorvane/");
    ::setenv("HOME", savedHomeText.c_str(), 1);
    if (savedXdg)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}
