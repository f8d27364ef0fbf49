// Where an export run's files go in a folder that other runs write too.

#include "engine/export/CExportFolderClaims.h"
#include "platform/FileChangeClock.h"
#include "platform/FolderBelow.h"
#include "platform/ProcessStart.h"
#include "support/ArchiveFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

namespace {

std::function<std::string(unsigned)> Numbered(const std::string& folder, const std::string& stem) {
    return [=](unsigned number) { return folder + stem + "_" + std::to_string(number) + ".csv"; };
}

// A run's start after the last change of the file, as the clock of the change times reads it: the
// clock is read until it has passed the change (a tick of it at most), so that the file was there
// before the run began and a file changed from now on is not.
timespec StartAfterChangeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    timespec started = platform::FileChangeClockNow();
    while (platform::IsAtOrAfter(info.st_ctim, started))
        started = platform::FileChangeClockNow();
    return started;
}

// Writes the text aside and renames it over path, as a run puts its file in place.
void PutInPlace(const std::string& path, const std::string& text) {
    const std::string aside = path.substr(0, path.rfind('/') + 1) + "aside";
    WriteWholeFile(aside, text);
    ASSERT_EQ(std::rename(aside.c_str(), path.c_str()), 0);
}

// What the folder holds at the run's start and what another run does before the move decide where
// the run's file goes; nothing another run put there since the start is ever replaced, also when it
// came before the run looked at the folder.
TEST(CExportFolderClaims, ReplacesOnlyWhatWasThereWhenTheRunBegan) {
    const struct {
        const char* what;
        const char* atStart;      // the file t.csv at the run's start; nullptr: none
        const char* beforeClaims; // what another run puts at t.csv after the start, before the claims
        const char* meanwhile;    // what another run puts at t.csv before the move; nullptr: nothing
        bool numberTwoTaken;      // t_2.csv holds a file (of the run's start) too
        const char* placedAs;     // where the run's file goes
        const char* kept;         // what t.csv holds afterwards
    } cases[] = {
        {"a new name", nullptr, nullptr, nullptr, false, "t.csv", "ours"},
        {"the run's own earlier file", "earlier", nullptr, nullptr, false, "t.csv", "ours"},
        {"another run's file where none was", nullptr, nullptr, "theirs", false, "t_2.csv", "theirs"},
        {"another run's file in place of the earlier one", "earlier", nullptr, "theirs", false, "t_2.csv",
         "theirs"},
        {"the first free number", nullptr, nullptr, "theirs", true, "t_3.csv", "theirs"},
        {"another run's file before the claims where none was", nullptr, "theirs", nullptr, false, "t_2.csv",
         "theirs"},
        {"another run's file before the claims in place of the earlier one", "earlier", "theirs", nullptr,
         false, "t_2.csv", "theirs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempFolder folder;
        const std::string path = folder.File("t.csv");
        if (c.numberTwoTaken)
            WriteWholeFile(folder.File("t_2.csv"), "older numbered");
        timespec started = platform::FileChangeClockNow();
        if (c.atStart) {
            WriteWholeFile(path, c.atStart);
            started = StartAfterChangeOf(path);
        }
        if (c.beforeClaims)
            PutInPlace(path, c.beforeClaims);
        const platform::FolderHandle opened(platform::OpenFolderBelow(folder.Folder(), ""));
        const CExportFolderClaims claims(opened.Fd(), {path}, started);
        if (c.meanwhile)
            PutInPlace(path, c.meanwhile);
        WriteWholeFile(folder.File(".t.tmp"), "ours");
        EXPECT_EQ(claims.Place(".t.tmp", path, Numbered(folder.Folder(), "t")), folder.File(c.placedAs));
        EXPECT_EQ(ReadWholeFile(path), c.kept);
        EXPECT_EQ(ReadWholeFile(folder.File(c.placedAs)), "ours");
        if (c.numberTwoTaken) {
            EXPECT_EQ(ReadWholeFile(folder.File("t_2.csv")), "older numbered");
        }
    }
}

// A numbered name is never that of another file of the run, which may come later.
TEST(CExportFolderClaims, ANumberedNameSkipsTheRunsOtherFiles) {
    testsupport::TempFolder folder;
    const platform::FolderHandle opened(platform::OpenFolderBelow(folder.Folder(), ""));
    const CExportFolderClaims claims(opened.Fd(), {folder.File("t.csv"), folder.File("t_2.csv")},
                                     platform::FileChangeClockNow());
    WriteWholeFile(folder.File("t.csv"), "theirs");
    WriteWholeFile(folder.File(".t.tmp"), "ours");
    EXPECT_EQ(claims.Place(".t.tmp", folder.File("t.csv"), Numbered(folder.Folder(), "t")),
              folder.File("t_3.csv"));
    EXPECT_EQ(testsupport::NamesIn(folder.Folder()), (std::set<std::string>{"t.csv", "t_3.csv"}));
}

// Anyone who may read the folder may lock it (flock) and never let go. The run does not wait for
// that account: without its turn it replaces nothing, and its file takes a numbered name.
TEST(CExportFolderClaims, AFolderLockedByAnotherProcessDelaysNoMoveForever) {
    testsupport::TempFolder folder;
    const std::string path = folder.File("t.csv");
    WriteWholeFile(path, "earlier");
    const platform::FolderHandle opened(platform::OpenFolderBelow(folder.Folder(), ""));
    const CExportFolderClaims claims(opened.Fd(), {path}, StartAfterChangeOf(path));
    const int held = ::open(folder.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    WriteWholeFile(folder.File(".t.tmp"), "ours");
    WriteWholeFile(folder.File(".u.tmp"), "ours too");
    auto placed = std::async(std::launch::async, [&] {
        return std::vector<std::string>{claims.Place(".t.tmp", path, Numbered(folder.Folder(), "t")),
                                        claims.Place(".u.tmp", path, Numbered(folder.Folder(), "t"))};
    });
    const bool ended = placed.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    ::close(held); // lets a move that waits for it end
    ASSERT_TRUE(ended) << "the moves wait for the lock of another process";
    EXPECT_TRUE(claims.TurnRefused());
    EXPECT_EQ(placed.get(), (std::vector<std::string>{folder.File("t_2.csv"), folder.File("t_3.csv")}));
    EXPECT_EQ(ReadWholeFile(path), "earlier");
    EXPECT_EQ(ReadWholeFile(folder.File("t_2.csv")), "ours");
}

// A program's run begins when its process was started (platform/ProcessStart.h), however long it
// takes to look at the folder: a file another run puts in place after that is kept. The process is a
// child started before the file is put in place and told to make its claims after it.
TEST(CExportFolderClaims, AFilePutInPlaceAfterTheProcessStartedIsKept) {
    testsupport::TempFolder folder;
    const std::string path = folder.File("t.csv");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(go[1]);
        char byte = 0;
        if (::read(go[0], &byte, 1) != 1)
            ::_exit(10);
        timespec started{};
        if (!platform::ProcessStartInstant(started))
            ::_exit(11);
        const platform::FolderHandle opened(platform::OpenFolderBelow(folder.Folder(), ""));
        const CExportFolderClaims claims(opened.Fd(), {path}, started);
        WriteWholeFile(folder.File(".t.tmp"), "ours");
        ::_exit(claims.Place(".t.tmp", path, Numbered(folder.Folder(), "t")) == folder.File("t_2.csv") ? 0
                                                                                                       : 1);
    }
    ::close(go[0]);
    PutInPlace(path, "theirs");
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no go, 11: no start, 1: replaced or misplaced";
    EXPECT_EQ(ReadWholeFile(path), "theirs");
    EXPECT_EQ(ReadWholeFile(folder.File("t_2.csv")), "ours");
}

} // namespace
