// What lies below a folder is opened without following links, and a file only as a regular file:
// a link, a FIFO or a folder in its place is refused at once.

#include "platform/FolderBelow.h"

#include "platform/AtomicFile.h"
#include "platform/ExclusiveFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

namespace {

// The errno of a failed open, 0 when it opened (and the descriptor is closed).
int OpenError(int fd) {
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno;
}

} // namespace

TEST(FolderBelow, EveryLevelBelowTheBaseIsARealFolder) {
    TempFolder root;
    std::filesystem::create_directories(root.File("data/Logs/old"));
    std::filesystem::create_directories(root.File("elsewhere"));
    std::filesystem::create_directory_symlink(root.File("elsewhere"), root.File("data/History"));
    WriteWholeFile(root.File("data/tasks"), "tasks");
    std::filesystem::create_directory_symlink(root.File("data"), root.File("link-to-data"));
    const std::string base = root.File("data") + "/";
    struct Case {
        std::string base;
        std::string relative;
        int error;
    } cases[] = {
        {base, "", 0},
        {base, "Logs", 0},
        {base, "Logs/old/", 0},
        {base, "History", ELOOP},
        {base, "tasks", ENOTDIR},
        {base, "missing", ENOENT},
        {root.File("link-to-data") + "/", "Logs", 0}, // the base is taken as named
        {root.File("data/History") + "/", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + " " + c.relative);
        EXPECT_EQ(OpenError(platform::OpenFolderBelow(c.base, c.relative)), c.error);
    }
    std::string name;
    EXPECT_EQ(OpenError(platform::OpenFolderOf(base + "History/x.his", base, name)), ELOOP);
    EXPECT_EQ(name, "x.his");
    EXPECT_EQ(OpenError(platform::OpenFolderOf(root.File("data/History/x.his"), "", name)), 0)
        << "a path outside the base is opened as named";
}

// A FIFO that nobody writes would hold a plain open() for good.
TEST(FolderBelow, OnlyARegularFileOpensAndNothingIsWaitedFor) {
    TempFolder root;
    WriteWholeFile(root.File("file"), "bytes");
    ASSERT_EQ(::mkfifo(root.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(root.File("file"), root.File("link"));
    std::filesystem::create_directory(root.File("folder"));
    const platform::FolderHandle folder(platform::OpenFolderBelow(root.Folder(), ""));
    ASSERT_TRUE(folder.IsOpen());
    struct Case {
        const char* name;
        int flags;
        int error;
    } cases[] = {
        {"file", O_RDONLY, 0},
        {"fifo", O_RDONLY, platform::kNotARegularFile},
        {"fifo", O_RDWR, platform::kNotARegularFile},
        {"link", O_RDONLY, ELOOP},
        {"link", O_WRONLY | O_CREAT | O_APPEND, ELOOP},
        {"folder", O_RDONLY, platform::kNotARegularFile},
        {"new", O_WRONLY | O_CREAT | O_APPEND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenError(platform::OpenRegularFileAt(folder.Fd(), c.name, c.flags)), c.error);
    }
    const int fd = platform::OpenRegularFileAt(folder.Fd(), "file", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "a regular file reads as usual";
    ::close(fd);
    platform::ExclusiveFile file;
    EXPECT_FALSE(file.OpenIn(folder.Fd(), "fifo", platform::ExclusiveFile::Mode::Read));
    EXPECT_TRUE(file.OpenIn(folder.Fd(), "file", platform::ExclusiveFile::Mode::Read));
}

// Replacing in a folder opened below the base writes there alone: a link in the file's place is
// replaced, not written through.
TEST(FolderBelow, AReplacementStaysInTheOpenedFolder) {
    TempFolder root;
    std::filesystem::create_directories(root.File("data/Logs"));
    std::filesystem::create_directories(root.File("elsewhere"));
    WriteWholeFile(root.File("elsewhere/target"), "kept");
    std::filesystem::create_symlink(root.File("elsewhere/target"), root.File("data/Logs/list"));
    const platform::FolderHandle logs(platform::OpenFolderBelow(root.File("data") + "/", "Logs"));
    ASSERT_TRUE(logs.IsOpen());
    ASSERT_TRUE(platform::ReplaceFileIn(logs.Fd(), root.File("data/Logs/list"), "new", 0600));
    EXPECT_EQ(ReadWholeFile(root.File("elsewhere/target")), "kept");
    EXPECT_EQ(ReadWholeFile(root.File("data/Logs/list")), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(root.File("data/Logs/list")));
    EXPECT_EQ(testsupport::FolderEntries(root.File("data/Logs")), std::vector<std::string>{"list"});
}
