/*
 * Tests saving the global task server's tasks to a task list file, loading them back, and telling
 * such files apart from others. Every test starts and ends with an empty g_TaskServer. It adds
 * sample tasks, calls the save or load functions on a file in its own data folder, and then checks
 * the server's tasks, the file's bytes and inode, and service.log. The tests expect a path whose
 * load failed to refuse saves until a load of that path succeeds, with other paths unaffected. A
 * parameterised table checks that a stop's save writes only a list whose stored fields changed,
 * counting written tasks with TasksWrittenOut.
 */
#include "engine/TaskServerTaskList.h"
#include "engine/CTaskServer.h"
#include "model/DataFileKinds.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/HistoryElements.h"
#include "model/TaskCodes.h"
#include "model/TaskElements.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogElements.h"
#include "platform/Clock.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/ReadOnlyFolder.h"
#include "support/SampleTask.h"
#include "support/TempFolder.h"
#include "support/routines/TaskServerReset.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>

using testsupport::ElementsText;
using testsupport::ReadWholeFile;

namespace {

// Adds the emptying of the global server to the data folder that DataFolderTest provides as m_dir,
// so no test sees tasks left by another.
class TaskListFileEngine : public testsupport::DataFolderTest {
protected:
    void SetUp() override { ClearServer(); }
    void TearDown() override { ClearServer(); }
    // Also called inside table loops, so that each case starts from an empty server.
    static void ClearServer() { testsupport::ClearTaskServer(); }
    static void AddTask(CTaskItem task) { g_TaskServer.AddTask(task); }
    static std::vector<std::string> TaskNames() { return testsupport::TaskServerNames(); }
    // Most tests save and load this one name in the test's folder; cases that need several files
    // name them beside it.
    std::string Path() const { return m_dir.File("tasks_pro.tsk"); }
    // Read whole and compared with "" to show that ordinary saves write nothing to this log.
    std::string ServiceLog() const { return ReadWholeFile(m_dir.File("service.log")); }
};

// Builds count empty task elements back to back, e.g. count 2 gives "<TASK_ITEM/><TASK_ITEM/>";
// 100,000 of them make the oversized list of the failed-load table.
std::string EmptyTasks(int count) {
    std::string tasks;
    for (int i = 0; i < count; ++i)
        tasks += "<TASK_ITEM/>";
    return tasks;
}

} // namespace

TEST_F(TaskListFileEngine, SaveAndLoadReplaceTheServersTasks) {
    AddTask(testsupport::SampleTask("first"));
    AddTask(testsupport::SampleTask("second"));
    // Progress and id are set before the save so the load can be seen to reset them: the file
    // holds 40 and "stored id", the loaded task does not.
    g_TaskServer.GetTask(0)->SetTaskPercentage(40);
    g_TaskServer.GetTask(0)->SetTaskId("stored id");
    // Taken before the save as the reference for the load. The assertion below needs its status to
    // be Running, so that stopping a run on load is really exercised.
    const CTaskItem savedFirst = *g_TaskServer.GetTask(0);
    ASSERT_EQ(SaveTaskList(Path()), 1);
    EXPECT_EQ(ServiceLog(), "") << "service.log holds the service's start, stop and refusals only";
    EXPECT_NE(
        testsupport::ReadDataFileText(Path(), kTaskListKey).find("<TASK_PERCENTAGE>40</TASK_PERCENTAGE>"),
        std::string::npos)
        << "the live progress is written";

    // The task "replaced" shows that a successful load replaces the server's tasks rather than
    // adding to them.
    g_TaskServer.RemoveAllTasks();
    AddTask(testsupport::SampleTask("replaced"));
    // The load's out-parameter for the file's first four bytes, checked against
    // kDataFileSignature.
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(Path(), signature), 1);
    EXPECT_EQ(signature, kDataFileSignature);
    ASSERT_EQ(TaskNames(), (std::vector<std::string>{"first", "second"}));

    // The server's copy: a new TASK_ID, RUN_NOW 0, TASK_PERCENTAGE -1, the running status 3
    // stopped (no run outlives its process); everything else as stored.
    ASSERT_EQ(savedFirst.TASK_STATUS, TaskStatus::Running);
    const CTaskItem loaded = *g_TaskServer.GetTask(0);
    EXPECT_NE(loaded.TASK_ID, "stored id");
    EXPECT_FALSE(loaded.TASK_ID.empty());
    EXPECT_EQ(loaded.RUN_NOW, 0);
    EXPECT_EQ(loaded.TASK_PERCENTAGE, -1);
    EXPECT_EQ(loaded.TASK_STATUS, TaskStatus::Stopped);
    // The expected item is the saved copy with just the four reset fields changed, so comparing
    // the whole element text catches any other field lost in the round trip.
    CTaskItem expected = savedFirst;
    expected.TASK_ID = loaded.TASK_ID;
    expected.RUN_NOW = 0;
    expected.TASK_PERCENTAGE = -1;
    expected.TASK_STATUS = TaskStatus::Stopped;
    EXPECT_EQ(ElementsText(loaded), ElementsText(expected));
    // History and log list are read back from their own files and must match the lists the task
    // held in memory before the save.
    EXPECT_EQ(ElementsText(ReadTaskBackupHistory(loaded)), ElementsText(savedFirst.m_History));
    EXPECT_EQ(ElementsText(ReadTaskLogList(loaded)), ElementsText(savedFirst.m_LogList));
    EXPECT_TRUE(loaded.m_PendingLog.empty());
}

// Only a run is not taken over from a file: a saved running task comes back stopped, every other
// status as saved.
TEST_F(TaskListFileEngine, ATaskSavedRunningIsLoadedStopped) {
    // Pairs of saved status and status after loading; only Running is mapped, to Stopped.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {TaskStatus::Waiting, TaskStatus::Waiting},
        {TaskStatus::Stopped, TaskStatus::Stopped},
        {TaskStatus::Running, TaskStatus::Stopped},
        {TaskStatus::RunByService, TaskStatus::RunByService}};
    for (const auto& [saved, loaded] : cases) {
        SCOPED_TRACE(static_cast<int>(saved));
        // Each case restarts from an empty server, so the count check below sees the one task of
        // this case.
        ClearServer();
        CTaskItem task = testsupport::SampleTask("task");
        task.TASK_STATUS = saved;
        AddTask(task);
        ASSERT_EQ(SaveTaskList(Path()), 1);
        g_TaskServer.RemoveAllTasks();
        std::uint32_t signature = 0;
        ASSERT_EQ(LoadTaskList(Path(), signature), 1);
        ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
        EXPECT_EQ(g_TaskServer.GetTask(0)->GetTaskStatus(), loaded);
    }
}

TEST_F(TaskListFileEngine, SavingNoTaskDeletesTheFile) {
    // The file is given content first, so its absence afterwards proves the save of an empty list
    // removed it.
    testsupport::WriteWholeFile(Path(), "old");
    ASSERT_EQ(SaveTaskList(Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_EQ(ServiceLog(), "");

    // An empty path fails both ways, and the load still sets the signature to 0, here from 5.
    EXPECT_EQ(SaveTaskList(""), 0);
    std::uint32_t signature = 5;
    EXPECT_EQ(LoadTaskList("", signature), 0);
    EXPECT_EQ(signature, 0u);
}

// A list without tasks is saved by removing its file: a file that stays is a failed save.
TEST_F(TaskListFileEngine, SavingNoTaskFailsWhenTheFileStays) {
    // The first save creates the file, so the empty save below has a file it must fail to remove.
    AddTask(testsupport::SampleTask("kept"));
    ASSERT_EQ(SaveTaskList(Path()), 1);
    g_TaskServer.RemoveAllTasks();
    {
        // The folder stays read-only for this scope only; without root the mount fails and the
        // test is skipped.
        const testsupport::ReadOnlyFolder readOnly(m_dir.Folder());
        if (!readOnly.Mounted())
            GTEST_SKIP() << "a read-only mount needs root";
        // Cleared so that the check below proves the failed removal inside SaveTaskList left
        // EROFS.
        errno = 0;
        EXPECT_EQ(SaveTaskList(Path()), 0);
        EXPECT_EQ(errno, EROFS);
        EXPECT_TRUE(std::filesystem::exists(Path()));
    }
    // Once the mount is gone, the same empty save succeeds and removes the file: the earlier
    // failure does not block it.
    EXPECT_EQ(SaveTaskList(Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(Path()));
}

// Whether the file holds the server's tasks, their run state aside: what a close may leave unsaved.
TEST_F(TaskListFileEngine, TheFileHoldsTheTasksWhateverTheirRunState) {
    // With no tasks, a missing file counts as holding them.
    EXPECT_TRUE(TaskListFileHoldsTheTasks(Path())) << "no task, no file";
    AddTask(testsupport::SampleTask("first"));
    AddTask(testsupport::SampleTask("second"));
    EXPECT_FALSE(TaskListFileHoldsTheTasks(Path())) << "tasks, no file";
    ASSERT_EQ(SaveTaskList(Path()), 1);
    std::uint32_t signature = 0;
    // Loading gives new ids and stopped tasks, so each case below compares against a freshly
    // loaded list.
    ASSERT_EQ(LoadTaskList(Path(), signature), 1); // new ids, stopped
    // Each change is made to the second task. Status, progress, id and next run time are run state
    // and keep the file matching; name and last run time do not.
    const struct {
        const char* change;
        std::function<void(CTaskItem&)> make;
        bool held;
    } cases[] = {
        {"none", [](CTaskItem&) {}, true},
        {"status", [](CTaskItem& t) { t.SetTaskStatus(TaskStatus::Waiting); }, true},
        {"progress", [](CTaskItem& t) { t.SetTaskPercentage(70); }, true},
        {"id", [](CTaskItem& t) { t.SetTaskId("another"); }, true},
        {"next run",
         [](CTaskItem& t) {
             t.SetNextRunTime({2031, 1, 2, 3, 4, 5, 4});
         },
         true},
        {"name", [](CTaskItem& t) { t.SetTaskName("renamed"); }, false},
        {"last run",
         [](CTaskItem& t) {
             t.SetLastRunTime({2031, 1, 2, 3, 4, 5, 4});
         },
         false},
    };
    // Reloading before each change undoes the previous case's change.
    for (const auto& c : cases) {
        ASSERT_EQ(LoadTaskList(Path(), signature), 1);
        c.make(*g_TaskServer.GetTask(1));
        EXPECT_EQ(TaskListFileHoldsTheTasks(Path()), c.held) << c.change;
    }
    ASSERT_EQ(LoadTaskList(Path(), signature), 1);
    // Removing a task makes the server hold fewer tasks than the file.
    g_TaskServer.RemoveTask(1);
    EXPECT_FALSE(TaskListFileHoldsTheTasks(Path())) << "a task fewer";
    // A file that is not a task list gives false rather than an error.
    testsupport::WriteWholeFile(Path(), "not a task list");
    EXPECT_FALSE(TaskListFileHoldsTheTasks(Path()));
}

// A task list is told by its first bytes and, in the frame every data file shares, by its text.
TEST_F(TaskListFileEngine, ATaskListIsToldFromTheOtherFiles) {
    AddTask(testsupport::SampleTask("first"));
    ASSERT_EQ(SaveTaskList(Path()), 1);
    // This file has the frame all data files share but a different key and root, so the frame
    // alone must not make a task list.
    testsupport::WriteDataFileText(m_dir.File("opt_pro.dll"),
                                   "<?xml version=\"1.0\"?><VANTOREL_DVN_SYSTEM_OPTIONS />",
                                   kSystemOptionsKey);
    testsupport::WriteWholeFile(m_dir.File("window.ini"), "[MainWindow]\n");
    // A short binary file outside the data-file frame.
    testsupport::WriteWholeFile(m_dir.File("allusers.dat"), std::string("\x01\0\0\0", 4));
    // A folder and a FIFO carry the .tsk extension, so the name alone cannot decide. An ordinary
    // blocking open of the FIFO would wait for a writer.
    std::filesystem::create_directory(m_dir.File("folder.tsk"));
    ASSERT_EQ(::mkfifo(m_dir.File("fifo.tsk").c_str(), 0600), 0);
    const std::pair<std::string, bool> cases[] = {
        {Path(), true},
        {m_dir.File("opt_pro.dll"), false},
        {m_dir.File("window.ini"), false},
        {m_dir.File("allusers.dat"), false},
        {m_dir.File("folder.tsk"), false},
        {m_dir.File("fifo.tsk"), false},
        {m_dir.File("missing.tsk"), false},
    };
    for (const auto& [path, taskList] : cases)
        EXPECT_EQ(IsTaskListFile(path), taskList) << path;
}

// A valid list without a task element loads with result 1 yet leaves the server's tasks as they
// were.
TEST_F(TaskListFileEngine, FileWithoutTasksLeavesTheServer) {
    AddTask(testsupport::SampleTask("kept"));
    testsupport::WriteDataFileText(Path(), "<?xml version=\"1.0\"?><VANTOREL_DVN_TASK_LIST />", kTaskListKey);
    std::uint32_t signature = 0;
    EXPECT_EQ(LoadTaskList(Path(), signature), 1);
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"kept"}));
}

// Files that do not load: the result, the first four bytes reported, the tasks untouched, and the
// file kept from every save of this run.
TEST_F(TaskListFileEngine, FilesThatDoNotLoadAreKept) {
    // One unloadable file: its label, which also names its file, its bytes, and the signature
    // expected. The signature is the first bytes (up to four) read as a little-endian number;
    // "\x01\x02" gives 0x0201, and an empty file gives 0.
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t signature;
    } cases[] = {
        {"empty file", "", 0},
        {"two bytes", "\x01\x02", 0x0201},
        {"text damaged before the root",
         testsupport::DataFileBytes("<?xml version=\"1.0\"?><VANT", kTaskListKey), kDataFileSignature},
        {"cut in the middle",
         testsupport::DataFileBytes("<?xml version=\"1.0\"?><VANTOREL_DVN_TASK_LIST><TASK_ITEM><TASK_NAME>x",
                                    kTaskListKey),
         kDataFileSignature},
        {"damaged older layout", "\xA8\xFE\xBC\xEA older binary tasks", 0xEABCFEA8},
        {"value without a known layout", "\xEA\xF9\xBD\xCA", 0xCABDF9EA},
        {"unknown value", "\x01\x02\x03\x04 tasks", 0x04030201},
        {"100,000 empty tasks, over the limit of what a save writes back",
         testsupport::DataFileBytes("<?xml version=\"1.0\"?><VANTOREL_DVN_TASK_LIST>" + EmptyTasks(100'000) +
                                        "</VANTOREL_DVN_TASK_LIST>",
                                    kTaskListKey),
         kDataFileSignature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Naming each file after its case keeps the cases from sharing a file and its failed-load
        // record.
        std::string path = m_dir.File(std::string(c.what) + ".tsk");
        testsupport::WriteWholeFile(path, c.bytes);
        // The server holds one task before each load, so the failed load can be seen to leave it
        // untouched.
        ClearServer();
        AddTask(testsupport::SampleTask("kept"));
        std::uint32_t signature = 0;
        EXPECT_EQ(LoadTaskList(path, signature), 0);
        EXPECT_EQ(signature, c.signature);
        EXPECT_EQ(TaskNames(), (std::vector<std::string>{"kept"}));

        // With a task present, the save would overwrite the file; it returns 0 instead.
        EXPECT_EQ(SaveTaskList(path), 0) << "a file that failed to load is not overwritten";
        // With no task, the save would delete the file; it also returns 0.
        g_TaskServer.RemoveAllTasks();
        EXPECT_EQ(SaveTaskList(path), 0) << "nor deleted";
        // Exact byte equality: neither save changed the file.
        EXPECT_EQ(ReadWholeFile(path), c.bytes);
    }
}

TEST_F(TaskListFileEngine, AFailedPathIsSavedAgainAfterASuccessfulLoad) {
    // Damaged content makes this path's load fail, which blocks saves to it.
    testsupport::WriteWholeFile(Path(), "\xC7\xFE\xBD\xFA damaged");
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(Path(), signature), 0);
    AddTask(testsupport::SampleTask("new"));
    EXPECT_EQ(SaveTaskList(Path()), 0);
    // The block is per path: the same tasks save elsewhere.
    EXPECT_EQ(SaveTaskList(m_dir.File("other.tsk")), 1) << "other paths are not affected";

    // Copying a good list over the damaged file lets the next load succeed, and that load lifts
    // the block.
    std::filesystem::copy_file(m_dir.File("other.tsk"), Path(),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(LoadTaskList(Path(), signature), 1);
    EXPECT_EQ(SaveTaskList(Path()), 1);
}

// A missing file is no failed load: the first save creates it.
TEST_F(TaskListFileEngine, MissingFileIsCreatedByTheNextSave) {
    // For a missing file the load returns 0 and resets the signature from 7 to 0, but unlike a
    // damaged file it does not block the save.
    std::uint32_t signature = 7;
    EXPECT_EQ(LoadTaskList(Path(), signature), 0);
    EXPECT_EQ(signature, 0u);
    AddTask(testsupport::SampleTask("new"));
    EXPECT_EQ(SaveTaskList(Path()), 1);
    EXPECT_TRUE(std::filesystem::exists(Path()));
}

TEST_F(TaskListFileEngine, LoadingIntoARunningServerStopsAndStartsIt) {
    CTaskItem manual = testsupport::SampleTask("loaded");
    // A manual task that is not marked to run now, so starting the server below does not run it.
    manual.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
    manual.RUN_NOW = 0;
    AddTask(manual);
    ASSERT_EQ(SaveTaskList(Path()), 1);
    g_TaskServer.RemoveAllTasks();

    CTaskItem before = manual;
    before.TASK_NAME = "before";
    AddTask(before);
    // The server must be running before the load for this test to mean anything.
    ASSERT_EQ(g_TaskServer.StartAll(), 0);
    std::uint32_t signature = 0;
    EXPECT_EQ(LoadTaskList(Path(), signature), 1);
    // After replacing the tasks, the load has started the server again.
    EXPECT_NE(g_TaskServer.m_bRunning, 0);
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"loaded"}));
}

// A save that cannot be written completely (here the file size limit, as on a full disk) returns 0
// and leaves the old file as it was.
TEST_F(TaskListFileEngine, InterruptedSaveLeavesTheOldFile) {
    AddTask(testsupport::SampleTask("old"));
    ASSERT_EQ(SaveTaskList(Path()), 1);
    const std::string old = ReadWholeFile(Path());
    // The second task makes the new save larger than the file already on disk.
    AddTask(testsupport::SampleTask("more"));

    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    // The limit equals the old file's size, so the larger new list cannot be written completely.
    limit.rlim_cur = old.size();
    setrlimit(RLIMIT_FSIZE, &limit);
    int result = SaveTaskList(Path());
    // The limit is restored at once, before any expectation, so no later step or test runs under
    // it.
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_EQ(result, 0);
    // The old file is unchanged byte for byte, and loading it yields only the first task.
    EXPECT_EQ(ReadWholeFile(Path()), old);
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(Path(), signature), 1);
    EXPECT_EQ(TaskNames(), (std::vector<std::string>{"old"}));
}

// Tasks this program only shows (another runner runs them) are copied as the task list file alone,
// and never over the data folder's task list, however the path names it: the folder, its files and
// the tasks' histories and log lists are their runner's.
TEST_F(TaskListFileEngine, ACopyOfTasksRunElsewhereIsTheListAloneAndNeverTheFolders) {
    CTaskItem task = testsupport::SampleTask("nightly");
    // A history file and a log list make the save write files under History and Logs; the test
    // removes both afterwards.
    task.SetBackupHistoryFile("nightly.history");
    STaskLogListItem log;
    log.FILE_NAME = "nightly-1.log";
    task.SetLogList({log});
    AddTask(task);
    ASSERT_EQ(SaveTaskList(Path()), 1);
    const std::string logList = m_dir.File("Logs/" + task.GetLogListFile());
    // The runner has removed them meanwhile.
    ASSERT_TRUE(std::filesystem::remove(logList));
    ASSERT_TRUE(std::filesystem::remove(m_dir.File("History/nightly.history")));
    const std::string list = ReadWholeFile(Path());
    // The inode is recorded so that replacing the file, even with identical bytes, would show.
    struct stat before {};
    ASSERT_EQ(::stat(Path().c_str(), &before), 0);

    testsupport::TempFolder elsewhere;
    // The symbolic link to the folder and the hard link to the list spell the same file through
    // other names.
    ASSERT_EQ(::symlink(m_dir.Folder().c_str(), elsewhere.File("link").c_str()), 0);
    std::filesystem::create_hard_link(Path(), elsewhere.File("hard.tsk"));
    // The folder now only shows tasks another runner runs; the end of the test sets it back to
    // running them.
    DecideFolderUse(FolderUse::ShowsServicesTasks);
    for (const std::string& spelt :
         {Path(), elsewhere.File("link") + "/tasks_pro.tsk", m_dir.Folder() + "/tasks_pro.tsk",
          m_dir.Folder() + "./tasks_pro.tsk", elsewhere.File("hard.tsk")}) {
        SCOPED_TRACE(spelt);
        // Each spelling is recognised as the shown list, and the copy refuses it with 0, leaving
        // inode and bytes as they were.
        EXPECT_TRUE(IsShownTaskListFile(spelt));
        EXPECT_EQ(SaveTaskListCopy(spelt), 0);
        struct stat after {};
        ASSERT_EQ(::stat(Path().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadWholeFile(Path()), list);
    }
    // A file that does not exist is not the shown list.
    EXPECT_FALSE(IsShownTaskListFile(elsewhere.File("new.tsk"))) << "a new file replaces nothing";
    // A copy to a new path succeeds and holds the tasks, but it does not recreate the removed log
    // list or history.
    EXPECT_EQ(SaveTaskListCopy(elsewhere.File("copy.tsk")), 1);
    EXPECT_TRUE(TaskListFileHoldsTheTasks(elsewhere.File("copy.tsk")));
    EXPECT_FALSE(std::filesystem::exists(logList)) << "the log list is its runner's";
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("History/nightly.history")));
    DecideFolderUse(FolderUse::RunsTasks);
    // When the program runs the tasks itself, its own list no longer counts as shown.
    EXPECT_FALSE(IsShownTaskListFile(Path())) << "the program's own list, when it runs the tasks";
}

namespace {

// What a stop's save finds: a change made after the list was read, and whether it is saved.
struct StopSaveCase {
    const char* name;
    // A change made after the load, and whether the stop's save must then rewrite the file.
    std::function<void()> change;
    bool written;
};

class StopSaveTable : public TaskListFileEngine, public testing::WithParamInterface<StopSaveCase> {};

// The inode and the bytes of the file: a save puts a new file in place.
std::pair<ino_t, std::string> FileState(const std::string& path) {
    struct stat entry {};
    EXPECT_EQ(::stat(path.c_str(), &entry), 0) << path;
    return {entry.st_ino, ReadWholeFile(path)};
}

} // namespace

// A stop's save of a list read at the start: the run state a start or a run sets anew changes
// nothing a save writes, so the list is neither written nor written out to be compared; an edit is
// saved once.
TEST_P(StopSaveTable, WritesOnlyAnEditedListAndNeverWritesOutAnUnchangedOne) {
    const StopSaveCase& c = GetParam();
    AddTask(testsupport::SampleTask("first"));
    AddTask(testsupport::SampleTask("second"));
    ASSERT_EQ(SaveTaskList(Path()), 1);
    // The list is loaded fresh so the server matches the file before the change; before is the
    // file's state at that point.
    ClearServer();
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(Path(), signature), 1);
    const auto before = FileState(Path());
    c.change();
    // The count of tasks written out so far, so the difference shows how many this save
    // serialised.
    const std::uint64_t writtenOut = TasksWrittenOut();
    ASSERT_EQ(SaveTaskListIfChanged(Path()), 1);
    // Any rewrite changes the inode even with identical bytes, so the state differs exactly when
    // the list was written.
    EXPECT_EQ(FileState(Path()) != before, c.written);
    // A written save serialises every task once: two tasks, three after an addition, one after a
    // removal. An unchanged list serialises none, so the comparison itself writes nothing out.
    EXPECT_EQ(TasksWrittenOut() - writtenOut,
              c.written ? static_cast<std::uint64_t>(g_TaskServer.GetTaskCount()) : 0u);
    // Saved once: the next stop finds it unchanged.
    const auto saved = FileState(Path());
    const std::uint64_t writtenOutAfter = TasksWrittenOut();
    // A second save right after finds the list unchanged and writes neither the file nor any task.
    ASSERT_EQ(SaveTaskListIfChanged(Path()), 1);
    EXPECT_EQ(FileState(Path()), saved);
    EXPECT_EQ(TasksWrittenOut(), writtenOutAfter);
}

// Each case's name becomes its test's suffix through the last lambda.
INSTANTIATE_TEST_SUITE_P(
    Changes, StopSaveTable,
    testing::Values(StopSaveCase{"Nothing", [] {}, false},
                    StopSaveCase{"TheRunState",
                                 [] {
                                     // Every field set here is run state: status, progress, run
                                     // now, startup time, next run time and id. None of them makes
                                     // the save write.
                                     CTaskItem& task = *g_TaskServer.GetTask(0);
                                     task.SetTaskStatus(TaskStatus::Running);
                                     task.SetTaskPercentage(50);
                                     task.SetRunNow(1);
                                     task.SetStartupTime(platform::Clock::Read());
                                     task.SetNextRunTime(STaskTime{2031, 1, 1, 0, 0, 0});
                                     task.SetTaskId("another id");
                                 },
                                 false},
                    StopSaveCase{"AName", [] { g_TaskServer.GetTask(1)->SetTaskName("renamed"); }, true},
                    StopSaveCase{"ARunsTime",
                                 [] { g_TaskServer.GetTask(0)->SetLastRunTime(platform::Clock::Read()); },
                                 true},
                    StopSaveCase{"ATaskUpdated",
                                 [] {
                                     // An edit through UpdateTask, which the save must detect as a
                                     // change.
                                     CTaskItem edited = *g_TaskServer.GetTask(0);
                                     edited.TASK_DESCRIPTION = "edited";
                                     g_TaskServer.UpdateTask(0, edited);
                                 },
                                 true},
                    StopSaveCase{"ATaskAdded",
                                 [] {
                                     CTaskItem added = testsupport::SampleTask("third");
                                     g_TaskServer.AddTask(added);
                                 },
                                 true},
                    StopSaveCase{"ATaskRemoved", [] { g_TaskServer.RemoveTask(0); }, true}),
    [](const testing::TestParamInfo<StopSaveCase>& test) { return std::string(test.param.name); });
