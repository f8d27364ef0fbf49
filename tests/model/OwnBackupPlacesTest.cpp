// A path a backup history lists is taken only inside the task's own folders: directly in the backup
// folder or in a per-run sub-folder of it, or directly in the folder of the fixed backup file. Read
// from there, it is a regular file reached without a link below the own folder and without a link
// another account may have put on the way to it. The suite runs as root; the other account is a
// bare uid (testsupport::kMember).

#include "model/OwnBackupPlaces.h"

#include "platform/FolderBelow.h"
#include "support/AnotherAccount.h"
#include "support/FifoReleaser.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

SBackupOptions Options(const std::string& directory, const std::string& backupFile) {
    SBackupOptions options;
    options.DIRECTORY = directory;
    options.BACKUP_FILE = backupFile;
    return options;
}

// What the file opened for the path holds; "refused" when nothing is opened.
std::string Opened(const std::string& path, const SBackupOptions& options) {
    const platform::FolderHandle file(OpenOwnBackupFile(path, options));
    if (!file.IsOpen())
        return "refused";
    char buffer[64];
    const ssize_t got = ::read(file.Fd(), buffer, sizeof buffer);
    return got < 0 ? "unreadable" : std::string(buffer, static_cast<std::size_t>(got));
}

} // namespace

TEST(OwnBackupPlaces, APathIsTakenOnlyDirectlyInAnOwnFolderOrInARunSubFolder) {
    const SBackupOptions options = Options("/srv/bk/", "/srv/one/fixed.sql");
    const struct {
        const char* path;
        bool subFolder;
        bool found;
        const char* folder;
        std::vector<std::string> names;
    } cases[] = {
        {"/srv/bk/a.sql", false, true, "/srv/bk", {"a.sql"}},
        {"/srv/bk/run 1/a.sql", false, true, "/srv/bk", {"run 1", "a.sql"}},
        {"/srv/bk//run1/./a.sql", false, true, "/srv/bk", {"run1", "a.sql"}},
        {"/srv/bk/run1", true, true, "/srv/bk", {"run1"}},
        {"/srv/one/fixed.sql", false, true, "/srv/one", {"fixed.sql"}},
        {"/srv/one/older.sql", false, true, "/srv/one", {"older.sql"}},
        // Deeper than a run's sub-folder, the own folder itself, above it or beside it.
        {"/srv/bk/run1/deeper/a.sql", false, false, "", {}},
        {"/srv/bk/run1/deeper", true, false, "", {}},
        {"/srv/one/sub/x.sql", false, false, "", {}},
        {"/srv/one/sub", true, false, "", {}},
        {"/srv/bk", false, false, "", {}},
        {"/srv/bk/", true, false, "", {}},
        {"/srv/bk/../etc/passwd", false, false, "", {}},
        {"/srv/bk/run1/../../etc/passwd", false, false, "", {}},
        {"/srv/bkother/a.sql", false, false, "", {}},
        {"/etc/passwd", false, false, "", {}},
        {"srv/bk/a.sql", false, false, "", {}},
        {"", false, false, "", {}},
    };
    for (const auto& c : cases) {
        SOwnPlace place{"left over", {"left over"}};
        EXPECT_EQ(FindOwnPlace(c.path, options, c.subFolder, place), c.found) << c.path;
        if (c.found) {
            EXPECT_EQ(place.folder, c.folder) << c.path;
            EXPECT_EQ(place.names, c.names) << c.path;
        }
    }
    // A backup folder without its final '/' is the same folder; a task without folders owns none.
    SOwnPlace place;
    EXPECT_TRUE(FindOwnPlace("/srv/bk/run1/a.sql", Options("/srv/bk", ""), false, place));
    EXPECT_EQ(place.folder, "/srv/bk");
    EXPECT_FALSE(FindOwnPlace("/srv/bk/a.sql", Options("", ""), false, place));
    EXPECT_FALSE(FindOwnPlace("/a.sql", Options("", ""), false, place));
}

TEST(OwnBackupPlaces, AListedFileIsReadOnlyAsARegularFileReachedWithoutALinkBelowItsFolder) {
    testsupport::TempFolder temp;
    const std::string r = temp.Folder();
    fs::create_directories(r + "bk/run1");
    testsupport::WriteWholeFile(r + "bk/a.sql", "a");
    testsupport::WriteWholeFile(r + "bk/run1/b.sql", "b");
    fs::create_directories(r + "one");
    testsupport::WriteWholeFile(r + "one/fixed.sql", "fixed");
    fs::create_directories(r + "elsewhere");
    testsupport::WriteWholeFile(r + "elsewhere/c.sql", "c");
    fs::create_symlink(r + "bk/a.sql", r + "bk/link.sql");
    fs::create_directory_symlink(r + "bk/run1", r + "bk/runLink");
    fs::create_directories(r + "bk/folder.sql");
    ASSERT_EQ(::mkfifo((r + "bk/fifo.sql").c_str(), 0644), 0);
    const testsupport::FifoReleaser releaser(r + "bk/fifo.sql", 30s);
    // Root's link to the backup folder in root's folder, and the member's in the member's folder.
    fs::create_directory_symlink(r + "bk", r + "rootsLink");
    testsupport::MembersFolder(r + "member");
    fs::create_directory_symlink(r + "bk", r + "member/toBk");
    ASSERT_EQ(::lchown((r + "member/toBk").c_str(), testsupport::kMember, testsupport::kMember), 0);

    const SBackupOptions own = Options(r + "bk/", r + "one/fixed.sql");
    const struct {
        std::string path;
        SBackupOptions options;
        std::string opened;
    } cases[] = {
        {r + "bk/a.sql", own, "a"},
        {r + "bk/run1/b.sql", own, "b"},
        {r + "one/fixed.sql", own, "fixed"},
        {r + "rootsLink/a.sql", Options(r + "rootsLink/", ""), "a"},
        {r + "bk/link.sql", own, "refused"},
        {r + "bk/runLink/b.sql", own, "refused"},
        {r + "bk/folder.sql", own, "refused"},
        {r + "bk/fifo.sql", own, "refused"},
        {r + "bk/missing.sql", own, "refused"},
        {r + "elsewhere/c.sql", own, "refused"},
        {r + "bk/../elsewhere/c.sql", own, "refused"},
        {r + "member/toBk/a.sql", Options(r + "member/toBk/", ""), "refused"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Opened(c.path, c.options), c.opened) << c.path;
    EXPECT_FALSE(releaser.Released()) << "a FIFO is never waited on";
}
