// The one save of a data file of the folder of all users: under the folder's runner lock, and only
// over the file as this program read or last wrote it there: the same bytes, or no file then and
// now. A file that could not be read is never written over.

#include "model/SharedFileSave.h"
#include "platform/RunnerLock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

void PutFifo(const std::string& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

TEST(SharedFileSave, WritesOnlyOverWhatWasReadAndOnlyUnderTheFoldersLock) {
    using Step = std::function<void(const std::string& path, platform::RunnerLock& other)>;
    const Step asRead = [](const std::string& path, platform::RunnerLock&) {
        WriteWholeFile(path, "as read");
    };
    const Step none = [](const std::string&, platform::RunnerLock&) {};
    const Step removed = [](const std::string& path, platform::RunnerLock&) {
        std::filesystem::remove(path);
    };
    const Step theirs = [](const std::string& path, platform::RunnerLock&) {
        WriteWholeFile(path, "theirs");
    };
    const Step fifo = [](const std::string& path, platform::RunnerLock&) { PutFifo(path); };
    struct Case {
        const char* name;
        Step before; // the file as this program reads it
        Step meanwhile;
        SharedFileSave outcome;
    };
    const Case cases[] = {
        {"nobody changed it", asRead, none, SharedFileSave::Saved},
        {"another member changed it", asRead, theirs, SharedFileSave::ChangedElsewhere},
        {"another member removed it (emptied the list)", asRead, removed, SharedFileSave::ChangedElsewhere},
        {"a FIFO stands in its place", asRead, fifo, SharedFileSave::ChangedElsewhere},
        {"none was there, none is there", removed, none, SharedFileSave::Saved},
        {"none was there, another member wrote one", removed, theirs, SharedFileSave::ChangedElsewhere},
        {"it could not be read, and still cannot", fifo, none, SharedFileSave::ChangedElsewhere},
        {"it could not be read, and is gone now", fifo, removed, SharedFileSave::ChangedElsewhere},
        {"the service holds the folder", asRead,
         [](const std::string& path, platform::RunnerLock& other) {
             ASSERT_TRUE(other.Acquire(std::filesystem::path(path).parent_path().string() + "/", "dvnsvc"));
         },
         SharedFileSave::FolderHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        const std::string path = folder.File("shared.dll");
        platform::RunnerLock other;
        c.before(path, other);
        DataFileAsRead lastRead = DataFileNow(path);
        const DataFileAsRead read = lastRead;
        c.meanwhile(path, other);
        bool lockedWhileWriting = false;
        const SharedFileSaveResult result = SaveOverWhatWasRead(folder.Folder(), path, lastRead, [&] {
            lockedWhileWriting =
                platform::RunnerLock::CurrentHolder(folder.Folder()).name == kSharedListEditorName;
            std::filesystem::remove(path);
            WriteWholeFile(path, "mine");
            return true;
        });
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == SharedFileSave::Saved) {
            EXPECT_TRUE(lockedWhileWriting);
            EXPECT_EQ(ReadWholeFile(path), "mine");
            EXPECT_EQ(lastRead.state, DataFileAsRead::State::Bytes);
            EXPECT_EQ(lastRead.bytes, "mine") << "the next save goes over what this one wrote";
        } else {
            EXPECT_EQ(lastRead.state, read.state);
            EXPECT_EQ(lastRead.bytes, read.bytes);
            EXPECT_FALSE(lockedWhileWriting) << "nothing written";
        }
        if (c.outcome == SharedFileSave::FolderHeld) {
            EXPECT_EQ(result.holder.name, "dvnsvc");
        }
    }
}

// Another member's program holds the folder for the moment of its own save or start, or another
// program that only reads the file holds it open a moment (a reader's flock keeps out the read that
// compares it): the save waits for either, and says the folder is held (by whom), or takes the file
// for another program's change, only when it is held longer; the service is not waited for.
TEST(SharedFileSave, WaitsForAMomentaryHoldAndNeverForTheService) {
    struct Case {
        const char* name;
        const char* holder; // of the folder's lock; none for a reader of the file
        int readerLock;     // the reader's flock on the file, for no holder
        bool releasedWhileWaiting;
        SharedFileSave outcome;
        int looks;
        bool readAsAbsent = false; // none was there when this program read it
    };
    const Case cases[] = {
        {"a member's save holds it for a moment", kSharedListEditorName, 0, true, SharedFileSave::Saved, 1},
        {"a member's program holds it longer", kSharedListEditorName, 0, false, SharedFileSave::FolderHeld,
         3},
        {"the service runs the tasks", "dvnsvc", 0, true, SharedFileSave::FolderHeld, 0},
        {"a reader's shared lock for a moment", nullptr, LOCK_SH, true, SharedFileSave::Saved, 1},
        {"a reader's exclusive lock for a moment", nullptr, LOCK_EX, true, SharedFileSave::Saved, 1},
        {"a reader's shared lock held longer", nullptr, LOCK_SH, false, SharedFileSave::ChangedElsewhere, 3},
        {"a reader holds one another member wrote where none was", nullptr, LOCK_SH, true,
         SharedFileSave::ChangedElsewhere, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        const std::string path = folder.File("shared.dll");
        DataFileAsRead lastRead = DataFileNow(path);
        WriteWholeFile(path, "as read");
        if (!c.readAsAbsent)
            lastRead = DataFileNow(path);
        platform::RunnerLock other;
        int reader = -1;
        if (c.holder) {
            ASSERT_TRUE(other.Acquire(folder.Folder(), c.holder));
        } else {
            reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(reader, 0);
            ASSERT_EQ(::flock(reader, c.readerLock), 0);
        }
        const auto letGo = [&] {
            other.Release();
            if (reader >= 0)
                ::close(reader);
            reader = -1;
        };
        int looks = 0;
        const auto wait = [&] {
            ++looks;
            if (c.releasedWhileWaiting)
                letGo();
            return looks < 3;
        };
        const SharedFileSaveResult result = SaveOverWhatWasRead(
            folder.Folder(), path, lastRead,
            [&] {
                WriteWholeFile(path, "mine");
                return true;
            },
            wait);
        letGo();
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(ReadWholeFile(path), c.outcome == SharedFileSave::Saved ? "mine" : "as read");
        if (c.outcome == SharedFileSave::FolderHeld) {
            EXPECT_EQ(result.holder.name, c.holder);
        }
    }
}

// A save that removes the file (a task list without tasks) leaves it noted as absent: the next save
// writes while no other program wrote one meanwhile.
TEST(SharedFileSave, AFileThisProgramRemovedIsWrittenAgainOnlyWhileStillAbsent) {
    testsupport::TempFolder folder;
    const std::string path = folder.File("shared.dll");
    WriteWholeFile(path, "as read");
    DataFileAsRead lastRead = DataFileNow(path);
    const auto remove = [&] { return std::filesystem::remove(path); };
    ASSERT_EQ(SaveOverWhatWasRead(folder.Folder(), path, lastRead, remove).outcome, SharedFileSave::Saved);
    EXPECT_EQ(lastRead.state, DataFileAsRead::State::Absent);
    const auto write = [&] {
        WriteWholeFile(path, "mine");
        return true;
    };
    ASSERT_EQ(SaveOverWhatWasRead(folder.Folder(), path, lastRead, write).outcome, SharedFileSave::Saved);
    ASSERT_EQ(SaveOverWhatWasRead(folder.Folder(), path, lastRead, remove).outcome, SharedFileSave::Saved);
    WriteWholeFile(path, "theirs");
    EXPECT_EQ(SaveOverWhatWasRead(folder.Folder(), path, lastRead, write).outcome,
              SharedFileSave::ChangedElsewhere);
    EXPECT_EQ(ReadWholeFile(path), "theirs");
}

// A member's save is waited for as long by a save as by every runner's start: the one figure both
// judge by, counted on the save's own clock from its first look.
TEST(SharedFileSave, AMembersSaveIsWaitedForTenSecondsAndNoLonger) {
    using std::chrono::milliseconds;
    const struct {
        milliseconds held;
        bool outlasted;
    } cases[] = {
        {milliseconds(0), false},     {milliseconds(5000), false}, {milliseconds(9999), false},
        {milliseconds(10000), false}, {milliseconds(10001), true}, {milliseconds(60000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held.count());
        EXPECT_EQ(MemberSaveOutlasted(c.held), c.outlasted);
        const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
        std::vector<std::chrono::steady_clock::time_point> looks{start, start + c.held};
        std::size_t look = 0;
        const WaitForEditor wait = WaitAMomentForEditor([&] { return looks.at(look++); });
        EXPECT_TRUE(wait()) << "the first look always waits";
        EXPECT_EQ(wait(), !c.outlasted);
    }
}

} // namespace
