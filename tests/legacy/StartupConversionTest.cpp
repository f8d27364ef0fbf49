// Start-up's conversion of the data files: each is loaded and then handed to
// RewriteInCurrentFormat, which rewrites an older file that was read, keeps the original as
// "<name>.bak", and leaves every file it cannot read as it is.

#include "LegacyTestFiles.h"
#include "engine/TaskServerTaskList.h"
#include "legacy/LoadDataFiles.h"
#include "legacy/RewriteInCurrentFormat.h"
#include "model/DataFileFrame.h"
#include "model/LoginPasswordHash.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskFileLists.h"

#include <sys/stat.h>

using namespace legacytest;
using testsupport::ReadWholeFile;

namespace {

class StartupConversion : public TaskServerFilesTest {
protected:
    void TearDown() override {
        TaskServerFilesTest::TearDown();
        SetSystemOptions(SSystemOptions());
        g_ServerList.clear();
    }

    std::string TaskListPath() const { return m_dir.File("tasks_pro.tsk"); }

    // Start-up's two steps for the task list: load, then convert when tasks came from the file.
    bool StartWithTaskList() {
        std::uint32_t signature = 0;
        const bool read = LoadTaskList(TaskListPath(), signature) == 1 && g_TaskServer.GetTaskCount() > 0;
        return RewriteInCurrentFormat(TaskListPath(), read, [this] { return SaveTaskList(TaskListPath()); });
    }

    static std::uint32_t SignatureOf(const std::string& path) {
        std::uint32_t signature = 0;
        ReadDataFileSignature(path, signature);
        return signature;
    }

    static unsigned Mode(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
};

} // namespace

// An older task list is rewritten once in the current frame, with its original kept; the history it
// carried is saved in a history file of its own, which is the truth from then on: the task lets it
// go, and reads it from there.
TEST_F(StartupConversion, OlderTaskListIsRewrittenOnceAndKept) {
    const std::string original =
        TaskListFile(LayoutSignature(3), {TaskRecord(3, SmallTask("a")), TaskRecord(3, SmallTask("b"))});
    Write("tasks_pro.tsk", original);

    EXPECT_TRUE(StartWithTaskList());
    EXPECT_EQ(ServerTaskNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SignatureOf(TaskListPath()), 0xFABDFEC7u);
    EXPECT_EQ(ReadWholeFile(TaskListPath() + ".bak"), original);
    EXPECT_EQ(Mode(TaskListPath() + ".bak"), 0600u);
    for (std::int32_t i = 0; i < 2; ++i) {
        const CTaskItem& converted = *g_TaskServer.GetTask(i);
        EXPECT_FALSE(converted.HoldsBackupHistory());
        EXPECT_TRUE(converted.m_History.ARRAY_BACKUP_HISTORY.empty());
        EXPECT_EQ(ReadTaskBackupHistory(converted).ARRAY_BACKUP_HISTORY.size(), 1u);
    }

    ClearServer();
    EXPECT_FALSE(StartWithTaskList()) << "the current frame is not rewritten";
    ASSERT_EQ(ServerTaskNames(), (std::vector<std::string>{"a", "b"}));
    const CTaskItem a = g_TaskServer.GetTaskCopy(0);
    EXPECT_EQ(a.BACKUP_HISTORY_FILE, "a_20190601083000.his");
    EXPECT_FALSE(a.HoldsBackupHistory());
    const SBackupHistory history = ReadTaskBackupHistory(a);
    ASSERT_EQ(history.ARRAY_BACKUP_HISTORY.size(), 1u);
    EXPECT_EQ(history.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES, std::vector<std::string>{"shop.sql"});
    EXPECT_EQ(ReadWholeFile(TaskListPath() + ".bak"), original);
}

// A count below 0 is no damage: a task list whose second task has a statement count of -2 and no
// statement is converted like any other, and the count comes back from the current frame.
TEST_F(StartupConversion, ACountBelowZeroIsConvertedAsStored) {
    CTaskItem second = SmallTask("b");
    second.SQL_SCRIPT_ARRAY = {-2, {}};
    const std::string original =
        TaskListFile(LayoutSignature(7), {TaskRecord(7, SmallTask("a")), TaskRecord(7, second)});
    Write("tasks_pro.tsk", original);

    EXPECT_TRUE(StartWithTaskList());
    EXPECT_EQ(SignatureOf(TaskListPath()), 0xFABDFEC7u);
    EXPECT_EQ(ReadWholeFile(TaskListPath() + ".bak"), original);

    ClearServer();
    EXPECT_FALSE(StartWithTaskList());
    ASSERT_EQ(ServerTaskNames(), (std::vector<std::string>{"a", "b"}));
    const CTaskItem b = g_TaskServer.GetTaskCopy(1);
    EXPECT_EQ(b.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT, -2);
    EXPECT_TRUE(b.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT.empty());
}

// Every save over a task list of an older layout keeps its original first, as start-up's
// conversion does, whichever program or command saves: also a save of no task, which removes the
// file. A ".bak" with other bytes is never overwritten: the original goes beside it as ".bak.2", and
// a later save that finds its copy there keeps no other.
TEST_F(StartupConversion, EverySaveOverAnOlderTaskListKeepsItsOriginal) {
    const std::string backup = TaskListPath() + ".bak";
    const std::string older = TaskListFile(LayoutSignature(7), {TaskRecord(7, SmallTask("a"))});
    std::uint32_t signature = 0;
    Write("tasks_pro.tsk", older);
    ASSERT_EQ(LoadTaskList(TaskListPath(), signature), 1);
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    EXPECT_EQ(SignatureOf(TaskListPath()), 0xFABDFEC7u);
    EXPECT_EQ(ReadWholeFile(backup), older);
    EXPECT_EQ(Mode(backup), 0600u);
    EXPECT_EQ(SaveTaskList(TaskListPath()), 1) << "a file in the current frame is saved over";
    EXPECT_EQ(ReadWholeFile(backup), older);

    ClearServer();
    std::filesystem::remove(backup);
    const std::string noTask = TaskListFile(LayoutSignature(4), {});
    Write("tasks_pro.tsk", noTask);
    ASSERT_EQ(LoadTaskList(TaskListPath(), signature), 1);
    ASSERT_EQ(SaveTaskList(TaskListPath()), 1);
    EXPECT_FALSE(std::filesystem::exists(TaskListPath()));
    EXPECT_EQ(ReadWholeFile(backup), noTask);

    Write("tasks_pro.tsk", older);
    Write("tasks_pro.tsk.bak", "earlier copy");
    ASSERT_EQ(LoadTaskList(TaskListPath(), signature), 1);
    EXPECT_EQ(SaveTaskList(TaskListPath()), 1);
    EXPECT_EQ(SignatureOf(TaskListPath()), 0xFABDFEC7u);
    EXPECT_EQ(ReadWholeFile(backup), "earlier copy");
    EXPECT_EQ(ReadWholeFile(backup + ".2"), older);
    EXPECT_EQ(Mode(backup + ".2"), 0600u);

    Write("tasks_pro.tsk", older);
    ASSERT_EQ(LoadTaskList(TaskListPath(), signature), 1);
    EXPECT_EQ(SaveTaskList(TaskListPath()), 1);
    EXPECT_FALSE(std::filesystem::exists(backup + ".3")) << "the copy kept as .bak.2 serves again";
}

// Task lists that are not rewritten: a damaged one and one of an unknown first value (never
// overwritten, no copy made), one without tasks, and a missing one.
TEST_F(StartupConversion, TaskListsThatStayAsTheyAre) {
    const std::string older = TaskListFile(LayoutSignature(7), {TaskRecord(7, SmallTask("a"))});
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
    } cases[] = {
        {"damaged", older.substr(0, older.size() - 1)},
        {"unknown first value", "\xB0\xAE\xDF\xBF" + older.substr(4)},
        {"no task", TaskListFile(LayoutSignature(7), {})},
        {"missing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearServer();
        std::filesystem::remove(TaskListPath());
        std::filesystem::remove(TaskListPath() + ".bak");
        if (c.bytes)
            Write("tasks_pro.tsk", *c.bytes);
        EXPECT_FALSE(StartWithTaskList());
        EXPECT_TRUE(ServerTaskNames().empty());
        EXPECT_EQ(std::filesystem::exists(TaskListPath()), c.bytes.has_value());
        if (c.bytes) {
            EXPECT_EQ(ReadWholeFile(TaskListPath()), *c.bytes);
        }
        EXPECT_FALSE(std::filesystem::exists(TaskListPath() + ".bak"));
    }
}

// The options and the server list at start-up: an older file that was read is rewritten with its
// original kept; a file that was not read is kept as it is; a missing options file is made anew, a
// missing server list is not.
TEST_F(StartupConversion, OptionsAndServerList) {
    SSystemOptions stored;
    stored.USERNAME = "older";
    SMySQLServer server;
    server.CONNECTION_NAME = "older";
    const std::string olderServers =
        LegacyBytes().U32(0xCABDF9E0).Raw(ServerListRecord(0xCABDF9E0, server)).Bytes();
    struct File {
        const char* name;
        std::function<int()> load;
        std::function<int()> save;
        IfMissing ifMissing;
    };
    const File options{"opt_pro.dll", LoadSystemOptions, SaveSystemOptions, IfMissing::kCreate};
    const File servers{"myserver.dll", LoadServerList, SaveServerList, IfMissing::kLeave};
    struct Case {
        const char* what;
        const File& file;
        std::optional<std::string> bytes;
        bool rewritten;
    } cases[] = {
        {"older options", options, OptionsFile(stored), true},
        {"damaged older options", options, OptionsFile(stored).substr(0, 30), false},
        {"foreign options", options, "foreign file", false},
        {"empty options", options, "", false},
        {"missing options", options, std::nullopt, true},
        {"older server list", servers, olderServers, true},
        {"damaged server list", servers, olderServers.substr(0, olderServers.size() - 1), false},
        {"foreign server list", servers, "\x01\x02\x03\x04", false},
        {"empty server list", servers, "", false},
        {"missing server list", servers, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_dir.File(c.file.name);
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".bak");
        if (c.bytes)
            Write(c.file.name, *c.bytes);
        const bool read = c.file.load() == 1;
        EXPECT_EQ(RewriteInCurrentFormat(path, read, c.file.save, c.file.ifMissing), c.rewritten);
        if (c.rewritten) {
            EXPECT_EQ(SignatureOf(path), 0xFABDFEC7u);
            EXPECT_EQ(std::filesystem::exists(path + ".bak"), c.bytes.has_value());
            EXPECT_FALSE(RewriteInCurrentFormat(path, c.file.load() == 1, c.file.save, c.file.ifMissing))
                << "converted once";
        } else {
            EXPECT_EQ(std::filesystem::exists(path), c.bytes.has_value());
            EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
            if (c.bytes) {
                EXPECT_EQ(ReadWholeFile(path), *c.bytes);
            }
        }
    }
    EXPECT_EQ(GetSystemOptions().USERNAME, "older");
    ASSERT_EQ(g_ServerList.size(), 1u);
    EXPECT_EQ(g_ServerList[0].CONNECTION_NAME, "older");
}

// An older options file is converted with its login password hashed at once, as the options
// dialog stores it; the original kept beside it holds every other byte as it was and the password
// as an empty text.
TEST_F(StartupConversion, OlderOptionsAreKeptWithoutTheLoginPassword) {
    SSystemOptions stored;
    stored.USERNAME = "admin";
    stored.PASSWORD = "s3cret pass";
    stored.BACKUP_FOLDER = "/srv/older backups/";
    const std::string path = m_dir.File("opt_pro.dll");
    Write("opt_pro.dll", OptionsFile(stored));

    ASSERT_TRUE(ConvertSystemOptionsFile(LoadSystemOptions() == 1));
    EXPECT_EQ(SignatureOf(path), 0xFABDFEC7u);
    SSystemOptions withoutPassword = stored;
    withoutPassword.PASSWORD.clear();
    EXPECT_EQ(ReadWholeFile(path + ".bak"), OptionsFile(withoutPassword));
    EXPECT_EQ(Mode(path + ".bak"), 0600u);

    SetSystemOptions(SSystemOptions());
    ASSERT_EQ(LoadSystemOptions(), 1);
    const SSystemOptions converted = GetSystemOptions();
    EXPECT_EQ(converted.USERNAME, "admin");
    EXPECT_EQ(converted.BACKUP_FOLDER, stored.BACKUP_FOLDER);
    EXPECT_TRUE(IsLoginPasswordHash(converted.PASSWORD)) << "the converted file holds the hash";
    EXPECT_TRUE(CheckLoginPassword("s3cret pass", converted.PASSWORD));
    EXPECT_FALSE(ConvertSystemOptionsFile(true)) << "converted once";
}
