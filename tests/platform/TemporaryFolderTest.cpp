#include "platform/TemporaryFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using platform::TemporaryFolder;

TEST(TemporaryFolder, PrivateUniqueAndRemovedWithItsContents) {
    testsupport::TempFolder dir;
    testsupport::WriteWholeFile(dir.File("outside.sql"), "keep");
    std::string kept;
    {
        TemporaryFolder a, b;
        ASSERT_TRUE(a.Create({dir.Folder()}, ".unpack-"));
        ASSERT_TRUE(b.Create({dir.Folder()}, ".unpack-"));
        EXPECT_NE(a.Folder(), b.Folder());
        EXPECT_EQ(a.Folder().rfind(dir.Folder() + ".unpack-", 0), 0u) << a.Folder();
        EXPECT_EQ(a.Folder().back(), '/');
        EXPECT_EQ(fs::status(a.Folder()).permissions() & fs::perms::all, fs::perms::owner_all);

        fs::create_directories(a.Folder() + "sub");
        testsupport::WriteWholeFile(a.Folder() + "sub/x.sql", "x");
        // A link inside leads outside: removing the folder must not follow it.
        fs::create_symlink(dir.File("outside.sql"), a.Folder() + "link.sql");
        fs::create_directory_symlink(dir.Path(), a.Folder() + "dirlink");
        kept = a.Folder();
    }
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_EQ(testsupport::ReadWholeFile(dir.File("outside.sql")), "keep");
}

TEST(TemporaryFolder, FallsBackToTheNextParent) {
    TemporaryFolder t;
    EXPECT_FALSE(t.Create({"/nonexistent/folder"}, "x-"));
    EXPECT_TRUE(t.Folder().empty());
    ASSERT_TRUE(t.Create({"/nonexistent/folder", ""}, "dorvane-test-"));
    EXPECT_EQ(t.Folder().rfind(fs::temp_directory_path().string(), 0), 0u);
    EXPECT_TRUE(fs::is_directory(t.Folder()));
    std::string first = t.Folder();
    ASSERT_TRUE(t.Create({""}, "dorvane-test-"));
    EXPECT_FALSE(fs::exists(first)) << "a second Create removes the first folder";
}
