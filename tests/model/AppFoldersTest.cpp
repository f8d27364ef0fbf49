#include "model/AppFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

TEST(AppFolders, DataFolderLiesThreeLevelsBelowTheBase) {
    TempFolder base;
    EXPECT_EQ(DataFolderBelow(base.Folder()), base.Folder() + "Vantorel Software/MySQL/Dorvane/");
    EXPECT_EQ(DataFolderBelow(base.Path().string()), base.Folder() + "Vantorel Software/MySQL/Dorvane/");
    ASSERT_TRUE(CreateDataFolderBelow(base.Folder()));
    struct stat info {};
    ASSERT_EQ(::stat(DataFolderBelow(base.Folder()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(AppFolders, WorkForMarkerIsFourLittleEndianBytes) {
    TempFolder common;
    EXPECT_EQ(ReadWorkForMarker(common.Folder()), 0) << "missing marker";
    ASSERT_TRUE(WriteWorkForMarker(common.Folder(), 1));
    EXPECT_EQ(ReadWorkForMarker(common.Folder()), 1);
    EXPECT_EQ(ReadWholeFile(WorkForMarkerPath(common.Folder())), std::string("\x01\0\0\0", 4));
    ASSERT_TRUE(WriteWorkForMarker(common.Folder(), 0x01020304));
    EXPECT_EQ(ReadWholeFile(WorkForMarkerPath(common.Folder())), "\x04\x03\x02\x01");
    WriteWholeFile(WorkForMarkerPath(common.Folder()), "\x01\x00");
    EXPECT_EQ(ReadWorkForMarker(common.Folder()), 0) << "a short marker counts as missing";
}

TEST(AppFolders, UserBaseFollowsXdgDataHomeAndIsMadeWhenMissing) {
    TempFolder home;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = savedXdg ? savedXdg : "";
    const std::string xdg = home.Folder() + "data/home";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    EXPECT_EQ(GetUserAppDataFolder(), xdg + "/");
    EXPECT_TRUE(std::filesystem::is_directory(xdg));
    ::setenv("XDG_DATA_HOME", "relative/not/used", 1);
    const char* savedHome = std::getenv("HOME");
    const std::string savedHomeText = savedHome ? savedHome : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    EXPECT_EQ(GetUserAppDataFolder(), home.Folder() + ".local/share/");
    ::setenv("HOME", savedHomeText.c_str(), 1);
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}
