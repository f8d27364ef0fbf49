#include "platform/AtomicFile.h"
#include "platform/FolderBelow.h"
#include "platform/PathTurnLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;

namespace {

// Limits the size of files this process writes, so a write beyond it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }

private:
    rlimit m_previous{};
};

std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

} // namespace

TEST(AtomicFile, ReplacesTheWholeFileWithPrivatePermissions) {
    TempFolder dir;
    std::string path = dir.File("data");
    testsupport::WriteWholeFile(path, "a much longer old content");
    std::filesystem::permissions(path, std::filesystem::perms::all);
    ASSERT_TRUE(platform::ReplaceFile(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left";
}

TEST(AtomicFile, FailingWriteLeavesTheOldFile) {
    TempFolder dir;
    std::string path = dir.File("data");
    testsupport::WriteWholeFile(path, "old content");
    {
        FileSizeLimit limit(16);
        EXPECT_FALSE(platform::ReplaceFile(path, std::string(100, 'n')));
    }
    EXPECT_EQ(ReadWholeFile(path), "old content");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "the temporary file is removed";
    EXPECT_FALSE(platform::ReplaceFile(dir.File("missing-folder/data"), "x"));
    EXPECT_FALSE(platform::ReplaceFile(dir.Folder(), "x"));
}

// A file written aside is new, private and beside its final path; putting it in place replaces
// what has the path (a link too, never followed) and leaves nothing else; a failed move removes it.
TEST(AtomicFile, AsideFileIsPrivateAndPutInPlaceOverALink) {
    TempFolder dir, elsewhere;
    const std::string target = elsewhere.File("target");
    testsupport::WriteWholeFile(target, "not ours");
    const std::string path = dir.File("out");
    std::filesystem::create_symlink(target, path);
    const platform::FolderHandle folder(platform::OpenFolderBelow(dir.Folder(), ""));
    std::string name;
    const int fd = platform::CreateAsideFile(folder.Fd(), path, name, 0600);
    ASSERT_GE(fd, 0);
    std::string temporary = dir.File(name);
    EXPECT_TRUE(std::filesystem::exists(temporary));
    EXPECT_EQ(std::filesystem::status(temporary).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(::write(fd, "new", 3), 3);
    ::close(fd);
    EXPECT_EQ(ReadWholeFile(target), "not ours");
    ASSERT_TRUE(platform::PutAsideFileInPlace(temporary, path));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(ReadWholeFile(target), "not ours");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    const int second = platform::CreateAsideFile(folder.Fd(), path, name, 0600);
    ASSERT_GE(second, 0);
    ::close(second);
    temporary = dir.File(name);
    EXPECT_FALSE(platform::PutAsideFileInPlace(temporary, dir.File("missing-folder/out")));
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "the temporary file is removed";
    EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST(AtomicFile, CreateFolderIsPrivateAndAcceptsAnExistingFolder) {
    TempFolder dir;
    std::string folder = dir.File("sub");
    ASSERT_TRUE(platform::CreateFolder(folder));
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(platform::CreateFolder(folder));
    testsupport::WriteWholeFile(dir.File("file"), "x");
    EXPECT_FALSE(platform::CreateFolder(dir.File("file")));
}

// A second user of the same path waits for the first instead of failing; other paths do not wait.
TEST(PathTurnLock, SecondUserOfAPathWaits) {
    TempFolder dir;
    std::atomic<bool> entered{false};
    std::optional<platform::PathTurnLock> first(std::in_place, dir.File("a"));
    std::thread second([&] {
        platform::PathTurnLock turn(dir.Folder() + "./a"); // the same file, named another way
        entered = true;
    });
    std::thread(([&] { platform::PathTurnLock other(dir.File("b")); })).join();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(entered);
    first.reset();
    second.join();
    EXPECT_TRUE(entered);
}

TEST(AtomicFile, AFileThatHoldsTheBytesAlreadyIsNotWrittenAgain) {
    struct Case {
        const char* name;
        std::string oldBytes;
        unsigned oldPermissions;
        bool secondName; // the old file has a hard link beside it
        std::string newBytes;
        bool rewritten;
    };
    const std::string block(70000, 'x'); // longer than one read
    const Case cases[] = {
        {"same bytes", "<list>1</list>", 0600, false, "<list>1</list>", false},
        {"same long bytes", block, 0600, false, block, false},
        {"last byte differs", block + "a", 0600, false, block + "b", true},
        {"one byte more", "<list>1</list>", 0600, false, "<list>1</list>\n", true},
        {"one byte less", "<list>1</list>\n", 0600, false, "<list>1</list>", true},
        {"emptied", "<list>1</list>", 0600, false, "", true},
        {"other permissions", "<list>1</list>", 0644, false, "<list>1</list>", true},
        {"a second name", "<list>1</list>", 0600, true, "<list>1</list>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir.File("data");
        testsupport::WriteWholeFile(path, c.oldBytes);
        ASSERT_EQ(::chmod(path.c_str(), c.oldPermissions), 0);
        if (c.secondName) {
            ASSERT_EQ(::link(path.c_str(), dir.File("other").c_str()), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        ASSERT_TRUE(platform::ReplaceFile(path, c.newBytes));
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino != before.st_ino, c.rewritten) << "a new file took the name";
        EXPECT_EQ(ReadWholeFile(path), c.newBytes);
        EXPECT_EQ(after.st_mode & 07777, 0600u);
        if (!c.rewritten) {
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
        if (c.secondName) {
            EXPECT_EQ(ReadWholeFile(dir.File("other")), c.oldBytes) << "the other name keeps the old file";
        }
        EXPECT_EQ(EntriesIn(dir.Path()), c.secondName ? 2u : 1u) << "no temporary file is left";
    }
}

// Another account that may write the folder cannot make a save fail by putting something first at
// the names a writer takes aside: those of the old form (the process id and a count from 1), links
// and FIFOs among them, are all passed by.
TEST(AtomicFile, NamesPlantedAheadOfTheWriterDoNotFailItsSaves) {
    TempFolder dir;
    const std::string path = dir.File("opt_pro.dll");
    testsupport::WriteWholeFile(path, "old");
    for (int count = 1; count <= 2000; ++count) {
        const std::string planted =
            dir.File(".opt_pro.dll.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count));
        if (count % 3 == 0)
            std::filesystem::create_symlink(dir.File("elsewhere"), planted);
        else if (count % 3 == 1)
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        else
            testsupport::WriteWholeFile(planted, "planted");
    }
    EXPECT_TRUE(platform::ReplaceFile(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "new");
    const platform::FolderHandle folder(platform::OpenFolderBelow(dir.Folder(), ""));
    std::string name;
    const int fd = platform::CreateAsideFile(folder.Fd(), path, name, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(platform::PutAsideFileInPlace(dir.File(name), path));
    EXPECT_EQ(EntriesIn(dir.Path()), 2001u) << "the planted names are left as they were";
}

// A name found taken is passed by for a fresh one, a few times; other failures end the attempt.
TEST(AtomicFile, ATakenAsideNameIsTriedAgainUnderAnotherName) {
    struct Case {
        const char* name;
        int takenNames; // how many names are found taken before one is free
        int otherError; // errno of the first attempt instead, when not 0
        bool created;
        int attempts;
    };
    const Case cases[] = {
        {"free at once", 0, 0, true, 1},
        {"two taken", 2, 0, true, 3},
        {"every name taken", 1000, 0, false, platform::kAsideNameAttempts},
        {"no room", 0, ENOSPC, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> tried;
        std::string temporary;
        const bool created =
            platform::CreateUnderAsideName("/data/tasks_pro.tsk", temporary, [&](const std::string& name) {
                tried.push_back(name);
                if (c.otherError != 0) {
                    errno = c.otherError;
                    return false;
                }
                if (static_cast<int>(tried.size()) <= c.takenNames) {
                    errno = EEXIST;
                    return false;
                }
                return true;
            });
        EXPECT_EQ(created, c.created);
        EXPECT_EQ(static_cast<int>(tried.size()), c.attempts);
        EXPECT_EQ(std::set<std::string>(tried.begin(), tried.end()).size(), tried.size()) << "every name new";
        for (const std::string& name : tried) {
            EXPECT_TRUE(name.starts_with(".tasks_pro.tsk.tmp-" + std::to_string(::getpid()) + "-")) << name;
        }
        if (created) {
            EXPECT_EQ(temporary, tried.back());
        }
    }
}

// Whoever else may write in the folder can put something else at the name of a file written aside
// before it is put in place (a FIFO, a link, a file of another account): that is refused at once,
// never waited for nor put in place as the file written, and the file at the final name stays.
TEST(AtomicFile, WhatIsPutAtTheAsideNameMeanwhileIsNeverPutInPlace) {
    const struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
    } cases[] = {
        {"a FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }},
        {"a link", [](const std::string& at) { std::filesystem::create_symlink("/etc/passwd", at); }},
        {"a file of another account",
         [](const std::string& at) {
             testsupport::WriteWholeFile(at, "the member's");
             ASSERT_EQ(::chown(at.c_str(), 40011, 40011), 0);
         }},
        {"another name of the file written",
         [](const std::string& at) { ASSERT_EQ(::link((at + ".moved").c_str(), at.c_str()), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string path = dir.File("backup.sql.gz");
        testsupport::WriteWholeFile(path, "the last backup");
        const platform::FolderHandle folder(platform::OpenFolderBelow(dir.Folder(), ""));
        std::string name;
        const int fd = platform::CreateAsideFile(folder.Fd(), path, name, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "new", 3), 3);
        ::close(fd);
        const std::string temporary = dir.File(name);
        ASSERT_EQ(::rename(temporary.c_str(), (temporary + ".moved").c_str()), 0);
        c.plant(temporary);

        EXPECT_FALSE(platform::PutAsideFileInPlace(folder.Fd(), name, "backup.sql.gz"));
        EXPECT_EQ(ReadWholeFile(path), "the last backup");
        EXPECT_FALSE(std::filesystem::is_symlink(path));
    }
}
