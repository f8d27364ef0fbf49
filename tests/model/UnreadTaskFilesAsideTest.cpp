// A task's history or log list that could not be read is kept aside by its save by renaming it: the
// runner writes none of its bytes, however large the file another member puts back at the name
// after every run, and the save then writes a new file at the name.

#include "model/BackupHistoryFile.h"
#include "model/KeptDataFiles.h"
#include "model/TaskLogFiles.h"
#include "platform/ExclusiveFile.h"
#include "support/DataFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct TaskFile {
    const char* folder;
    const char* name;
    std::function<int()> load;
    std::function<int()> save;
};

int LoadHistory() {
    SBackupHistory history;
    return LoadBackupHistory("nightly.his", history);
}

int SaveHistory() {
    SBackupHistory history;
    history.SUM_HISTORY = 3;
    return SaveBackupHistory("nightly.his", history);
}

int LoadLogList() {
    std::vector<STaskLogListItem> list;
    return LoadTaskLogList("nightly.log.list", list);
}

int SaveLogList() {
    return SaveTaskLogList("nightly.log.list",
                           {STaskLogListItem{"nightly-20250102090507.log", 10, 2025, 1, 2, 9, 5, 7, 5}});
}

const TaskFile kHistory{"History", "nightly.his", LoadHistory, SaveHistory};
const TaskFile kLogList{"Logs", "nightly.log.list", LoadLogList, SaveLogList};

// What a member puts at the name: no data file, of one size whatever the round.
std::string Garbage(int round) {
    std::string bytes(1 << 20, 'x');
    bytes.replace(0, 8, "round " + std::to_string(round) + " ");
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes, mode_t mode) {
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// The regular files of the folder whose size is size.
int FilesOfSize(const std::string& folder, std::uintmax_t size) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink() && entry.file_size() == size)
            ++count;
    return count;
}

class UnreadTaskFilesAside : public testsupport::DataFolderTest {};

} // namespace

// Each round puts an unreadable file at the name; its save moves that very file (its inode, bytes
// and mode) to the first free kept name, passing over names that are taken (by a file holding the
// same bytes, by a link), writes a new file at the name, and no copy of the bytes appears.
TEST_F(UnreadTaskFilesAside, AnUnreadHistoryOrLogListIsRenamedAsideNeverCopied) {
    enum class Taken { Nothing, BySameBytes, ByLink };
    const struct {
        const char* what;
        const TaskFile& file;
        Taken bakTaken;
        const char* firstKept;
        const char* secondKept;
    } cases[] = {
        {"history", kHistory, Taken::Nothing, ".bak", ".bak.2"},
        {"log list", kLogList, Taken::Nothing, ".bak", ".bak.2"},
        {"history beside a .bak of the same bytes", kHistory, Taken::BySameBytes, ".bak.2", ".bak.3"},
        {"log list beside a .bak that is a link", kLogList, Taken::ByLink, ".bak.2", ".bak.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = m_dir.Folder() + c.file.folder;
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(std::filesystem::create_directories(folder));
        const std::string path = folder + "/" + c.file.name;
        const std::string target = m_dir.File("elsewhere");
        if (c.bakTaken == Taken::BySameBytes)
            WriteFile(path + ".bak", Garbage(1), 0600);
        if (c.bakTaken == Taken::ByLink) {
            WriteFile(target, "not to be replaced", 0600);
            std::filesystem::create_symlink(target, path + ".bak");
        }

        int sameSizeBefore = FilesOfSize(folder, Garbage(1).size());
        for (const auto& [round, kept] : {std::pair{1, c.firstKept}, std::pair{2, c.secondKept}}) {
            SCOPED_TRACE(round);
            WriteFile(path, Garbage(round), 0640);
            struct stat original {};
            ASSERT_EQ(::stat(path.c_str(), &original), 0);
            ASSERT_EQ(c.file.load(), 0);
            ASSERT_TRUE(IsUnreadDataFile(path));

            ASSERT_EQ(c.file.save(), 1);
            struct stat moved {};
            ASSERT_EQ(::lstat((path + kept).c_str(), &moved), 0);
            EXPECT_EQ(moved.st_ino, original.st_ino) << "the file itself, renamed";
            EXPECT_EQ(moved.st_mode & 07777, 0640u) << "its own mode";
            EXPECT_EQ(testsupport::ReadWholeFile(path + kept), Garbage(round));
            EXPECT_EQ(FilesOfSize(folder, Garbage(1).size()), sameSizeBefore + 1) << "no copy of its bytes";
            EXPECT_EQ(c.file.load(), 1) << "a new file at the name";
            sameSizeBefore = FilesOfSize(folder, Garbage(1).size());
        }
        if (c.bakTaken == Taken::BySameBytes) {
            EXPECT_EQ(testsupport::ReadWholeFile(path + ".bak"), Garbage(1));
        }
        if (c.bakTaken == Taken::ByLink) {
            EXPECT_TRUE(std::filesystem::is_symlink(path + ".bak"));
            EXPECT_EQ(testsupport::ReadWholeFile(target), "not to be replaced");
        }
    }
}

// Only the file a load opened and found wanting is moved, and only while no other holder has it:
// a load that failed only because another holder had the file for a moment judged nothing, and a
// file put at the name since was never judged. Such a save fails and leaves the file, bytes and
// name; the next load judges the file again. (A good history moved aside would start the task's
// list again with one entry.)
TEST_F(UnreadTaskFilesAside, OnlyTheFileItsLoadFoundWantingIsMovedAndOnlyWhileNoOtherHolderHasIt) {
    for (const TaskFile* file : {&kHistory, &kLogList}) {
        SCOPED_TRACE(file->name);
        const std::string folder = m_dir.Folder() + file->folder;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + file->name;
        const auto held = [&path] {
            auto other = std::make_unique<platform::ExclusiveFile>();
            EXPECT_TRUE(other->Open(path, platform::ExclusiveFile::Mode::Read));
            return other;
        };

        // Busy while it was loaded, free by its save.
        ASSERT_EQ(file->save(), 1);
        const std::string good = testsupport::ReadWholeFile(path);
        auto other = held();
        EXPECT_EQ(file->load(), 0);
        ASSERT_TRUE(IsUnreadDataFile(path));
        other.reset();
        CTaskItem task;
        task.SetBackupHistoryFile(kHistory.name);
        task.SetLogListFile(kLogList.name);
        file == &kHistory ? LogUnreadTaskHistory(task) : LogUnreadTaskLogList(task);
        ASSERT_EQ(task.GetPendingLog().size(), 1u);
        EXPECT_TRUE(task.GetPendingLog()[0].INFORMATION.ends_with(
            "! It could not be opened (another program may have it open, or it is no regular file): it is "
            "left as it is, and not written until it can be read."))
            << task.GetPendingLog()[0].INFORMATION;
        EXPECT_EQ(file->save(), 0);
        EXPECT_EQ(testsupport::ReadWholeFile(path), good);
        EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
        EXPECT_EQ(file->load(), 1) << "judged again, and good";

        // Found wanting, then replaced by a good file before the save.
        WriteFile(path + ".new", good, 0640);
        WriteFile(path, Garbage(1), 0640);
        EXPECT_EQ(file->load(), 0);
        std::filesystem::rename(path + ".new", path);
        EXPECT_EQ(file->save(), 0);
        EXPECT_EQ(testsupport::ReadWholeFile(path), good);
        EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
        EXPECT_EQ(file->load(), 1);

        // Found wanting, and held by another holder at the save: moved only once it is free.
        WriteFile(path, Garbage(2), 0640);
        EXPECT_EQ(file->load(), 0);
        other = held();
        EXPECT_EQ(file->save(), 0);
        EXPECT_EQ(testsupport::ReadWholeFile(path), Garbage(2));
        other.reset();
        EXPECT_EQ(file->save(), 1);
        EXPECT_EQ(testsupport::ReadWholeFile(path + ".bak"), Garbage(2));
        EXPECT_EQ(file->load(), 1);
    }
}

// A history or log list whose mode refuses the runner's account (copied in by another account as
// 0600) can never be read by it: it is moved aside as a damaged one is, and the save goes on, so
// the task's runs are recorded again. Run as an account that is not root, in a child process.
TEST_F(UnreadTaskFilesAside, AFileWhoseModeRefusesTheRunnerIsMovedAsideAndTheSaveGoesOn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another account";
    constexpr uid_t kRunner = 65534;
    for (const TaskFile* file : {&kHistory, &kLogList}) {
        SCOPED_TRACE(file->name);
        const std::string folder = m_dir.Folder() + file->folder;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + file->name;
        ASSERT_EQ(file->save(), 1);
        const std::string refused = testsupport::ReadWholeFile(path);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0); // root's own, closed to the runner
        ASSERT_EQ(::chown(m_dir.Folder().c_str(), kRunner, kRunner), 0);
        ASSERT_EQ(::chown(folder.c_str(), kRunner, kRunner), 0);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setresgid(kRunner, kRunner, kRunner) != 0 || ::setresuid(kRunner, kRunner, kRunner) != 0)
                _exit(10);
            if (file->load() != 0 || !IsUnreadDataFile(path))
                _exit(11);
            _exit(file->save() == 1 && file->load() == 1 ? 0 : 12);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no account, 11: read it, 12: the save failed";
        EXPECT_EQ(testsupport::ReadWholeFile(path + ".bak"), refused);
        struct stat written {};
        ASSERT_EQ(::stat(path.c_str(), &written), 0);
        EXPECT_EQ(written.st_uid, kRunner) << "a new file at the name";
        std::filesystem::remove(path + ".bak");
    }
}
