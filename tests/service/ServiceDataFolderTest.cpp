// The data folders the service refuses or makes.

#include "service/ServiceRunner.h"
#include "support/TextContains.h"

#include "engine/SharedTaskListEdit.h"
#include "model/AppFolders.h"
#include "model/DataFolderMend.h"
#include "model/DataFolderUse.h"
#include "model/TaskListFileFormat.h"
#include "platform/DropRights.h"
#include "platform/RunnerLock.h"
#include "support/ServiceAccountFolders.h"

#include "support/Process.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testsupport::Contains;

namespace {

std::string Permissions(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "missing";
    char text[8];
    std::snprintf(text, sizeof text, "%04o", info.st_mode & 07777);
    return text;
}

} // namespace

// Every folder level the service makes for its data folder is private to the user.
TEST(ServiceDataFolder, IsMadePrivate) {
    testsupport::TaskTestEnvironment environment;
    const std::string made = environment.DataFolder() + "made";
    const std::string folder = made + "/below/";
    EXPECT_EQ(RunTaskService(folder, testsupport::kInProcessRunner, [] {}), kServiceStopped);
    EXPECT_EQ(Permissions(made), "0700");
    EXPECT_EQ(Permissions(folder), "0700");
    EXPECT_EQ(Permissions(folder + "Logs"), "0700");
}

// The service's start chooses the data folder it was given, ending in '/', before its runner's start:
// the tasks run there and its log lines go there.
TEST(ServiceDataFolder, TheStartChoosesTheFolderItWasGiven) {
    testsupport::TaskTestEnvironment environment;
    const std::string given = environment.DataFolder() + "given";
    std::string chosenWhileRunning;
    EXPECT_EQ(
        RunTaskService(given, testsupport::kInProcessRunner, [&] { chosenWhileRunning = DataFolderPath(); }),
        kServiceStopped);
    EXPECT_EQ(chosenWhileRunning, given + "/");
    EXPECT_TRUE(Contains(testsupport::ReadWholeFile(given + "/service.log"), "Dorvane Service started."));
}

// A data folder dvnsvc cannot make or write is refused with exit code 1 and one line on standard
// error that names the folder and the reason; 3 is for a folder another runner holds.
TEST(ServiceDataFolder, OneItCannotUseIsRefusedWithOneLine) {
    testsupport::TempFolder root;
    testsupport::WriteWholeFile(root.File("file"), "not a folder");
    struct Case {
        std::string name;
        std::vector<std::string> command; // before the folder
        std::string folder;
        std::string reason;
    };
    std::vector<Case> cases{{"below a file", {DVNSVC_PATH}, root.File("file") + "/data", "Not a directory"}};
    if (::geteuid() == 0) {
        // A folder of root's, 0755: another user may read it, never write it.
        ::chmod(root.Folder().c_str(), 0755);
        std::filesystem::create_directory(root.File("data"));
        ::chmod(root.File("data").c_str(), 0755);
        cases.push_back({"not writable",
                         {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", DVNSVC_PATH},
                         root.File("data"),
                         "Permission denied"});
    }
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.name);
        std::vector<std::string> argv = refused.command;
        argv.insert(argv.end(), {"--data-folder", refused.folder});
        const testsupport::ProcessResult run = testsupport::RunProcess(argv);
        EXPECT_EQ(run.exitCode, kServiceFailed) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_TRUE(Contains(run.output, "dvnsvc: the data folder " + refused.folder)) << run.output;
        EXPECT_TRUE(Contains(run.output, refused.reason)) << run.output;
    }
}

namespace {

// dvnsvc's command line on folder (in root) and its task list. Root's dvnsvc would take an account
// for the folder; one account runs it here: the folder and its task list are that account's.
std::vector<std::string> DvnsvcOnTaskListFolder(const testsupport::TempFolder& root,
                                                const std::string& folder) {
    std::vector<std::string> argv{DVNSVC_PATH, "--data-folder", folder};
    if (::geteuid() == 0) {
        ::chmod(root.Folder().c_str(), 0755);
        EXPECT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        EXPECT_EQ(::chown((folder + "tasks_pro.tsk").c_str(), 65534, 65534), 0);
        argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    return argv;
}

} // namespace

// A task list that exists but cannot be read (another member of a shared folder may have written
// anything there) runs nothing: exit code 1, and standard error, which the unit's journal keeps, says
// why and where the copy of the file is, as service.log does.
TEST(ServiceDataFolder, ATaskListItCannotReadIsSaidOnStandardErrorWithItsCopy) {
    testsupport::TempFolder root;
    const std::string folder = root.File("data") + "/";
    std::filesystem::create_directory(folder);
    testsupport::WriteWholeFile(folder + "tasks_pro.tsk", "not a task list");
    const std::vector<std::string> argv = DvnsvcOnTaskListFolder(root, folder);
    const testsupport::ProcessResult run = testsupport::RunProcess(argv);
    EXPECT_EQ(run.exitCode, kServiceFailed) << run.output;
    EXPECT_TRUE(Contains(run.output, "dvnsvc: the task list " + folder +
                                         "tasks_pro.tsk cannot be read, so no task runs; it is kept as " +
                                         folder + "tasks_pro.tsk.bak.\n"))
        << run.output;
    EXPECT_EQ(testsupport::ReadWholeFile(folder + "tasks_pro.tsk"), "not a task list");
}

// A member's program that reads the task list holds a shared lock on it: that is no damaged file.
// The service waits for it a moment, then says who holds it and ends with an exit the unit starts
// it again after, leaving the file as it is and keeping no copy of it.
TEST(ServiceDataFolder, ATaskListAnotherProgramHoldsIsNamedWithItsHolderNotTakenAsDamaged) {
    testsupport::TempFolder root;
    const std::string folder = root.File("data") + "/";
    std::filesystem::create_directory(folder);
    CTaskItem task;
    task.TASK_NAME = "nightly";
    ASSERT_TRUE(WriteTaskListItems(folder + "tasks_pro.tsk", {task}));
    const std::string bytes = testsupport::ReadWholeFile(folder + "tasks_pro.tsk");
    const std::vector<std::string> argv = DvnsvcOnTaskListFolder(root, folder);
    const int reader = ::open((folder + "tasks_pro.tsk").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::flock(reader, LOCK_SH), 0);
    const testsupport::ProcessResult run = testsupport::RunProcess(argv);
    ::close(reader);
    EXPECT_EQ(run.exitCode, kServiceFileHeld) << run.output;
    const std::string pid = std::to_string(::getpid());
    EXPECT_TRUE(Contains(run.output, "dvnsvc: waits for ")) << run.output;
    EXPECT_TRUE(Contains(run.output,
                         "dvnsvc: did not start: the data file " + folder + "tasks_pro.tsk is held open by "))
        << run.output;
    EXPECT_TRUE(Contains(run.output, "(process " + pid)) << run.output;
    EXPECT_FALSE(Contains(run.output, "cannot be read")) << run.output;
    EXPECT_EQ(testsupport::ReadWholeFile(folder + "tasks_pro.tsk"), bytes);
    EXPECT_FALSE(std::filesystem::exists(folder + "tasks_pro.tsk.bak"));
}

// A FIFO or a link at service.log is left alone, and the log's lines then go to standard error, which
// the unit's journal keeps, after one line that says the log cannot be written.
TEST(ServiceDataFolder, ALogItCannotWriteIsSaidOnceAndItsLinesGoToStandardError) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link");
        testsupport::TempFolder root;
        const std::string folder = root.File("data") + "/";
        std::filesystem::create_directory(folder);
        testsupport::WriteWholeFile(folder + "tasks_pro.tsk", "not a task list");
        const std::string log = folder + "service.log";
        const std::string target = root.File("elsewhere.log");
        testsupport::WriteWholeFile(target, "");
        ASSERT_EQ(fifo ? ::mkfifo(log.c_str(), 0600) : ::symlink(target.c_str(), log.c_str()), 0);
        std::vector<std::string> argv{DVNSVC_PATH, "--data-folder", folder};
        if (::geteuid() == 0) {
            ::chmod(root.Folder().c_str(), 0755);
            for (const std::string& path : {folder, folder + "tasks_pro.tsk", log, target})
                ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0) << path;
            argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        }
        const testsupport::ProcessResult run = testsupport::RunProcess(argv);
        EXPECT_EQ(run.exitCode, kServiceFailed) << run.output;
        const std::string said = "dvnsvc: cannot write the log " + log + ": ";
        const std::size_t first = run.output.find(said);
        EXPECT_NE(first, std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(said, first + 1), std::string::npos) << "said once: " << run.output;
        EXPECT_TRUE(Contains(run.output, "dvnsvc: Dorvane Service stopped: failed to load the task list " +
                                             folder + "tasks_pro.tsk.\n"))
            << run.output;
        EXPECT_EQ(testsupport::ReadWholeFile(target), "");
        struct stat info {};
        ASSERT_EQ(::lstat(log.c_str(), &info), 0);
        EXPECT_EQ(fifo ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode), true) << "left alone";
    }
}

// A program that holds the folder under the name of a member's save of the task list of all users
// is waited for: said at once on standard error, which the unit's journal keeps, and in service.log,
// so that a unit that runs no task tells why. Once the folder is free the service starts.
TEST(ServiceDataFolder, AWaitForASaveOfTheTaskListIsSaid) {
    using namespace std::chrono_literals;
    testsupport::TempFolder root;
    const std::string folder = root.File("data") + "/";
    std::filesystem::create_directory(folder);
    testsupport::WriteWholeFile(folder + "runner.lock", "");
    std::vector<std::string> argv{DVNSVC_PATH, "--data-folder", folder};
    if (::geteuid() == 0) {
        ::chmod(root.Folder().c_str(), 0755);
        for (const std::string& path : {folder, folder + "runner.lock"})
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0) << path;
        argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    platform::RunnerLock save;
    ASSERT_TRUE(save.Acquire(folder, kSharedListEditorName));
    testsupport::StartedProcess service(argv);
    ASSERT_TRUE(service.Started());
    const std::string waits = "dvnsvc: waits for the program saving the task list of " + folder +
                              " (process " + std::to_string(::getpid()) + " of account root" +
                              ") to release the folder before it runs the tasks.\n";
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Contains(service.Output(), waits); }, 60s))
        << service.Output();
    save.Release();
    const auto serviceLog = [&] { return testsupport::ReadWholeFile(folder + "service.log"); };
    EXPECT_TRUE(
        testsupport::WaitUntil([&] { return Contains(serviceLog(), "Dorvane Service started."); }, 60s))
        << serviceLog();
    service.Signal(SIGTERM);
    const testsupport::ProcessResult ended = service.Wait();
    EXPECT_EQ(ended.exitCode, kServiceStopped) << ended.output;
    EXPECT_EQ(std::count(ended.output.begin(), ended.output.end(), '\n'), 1) << ended.output;
    EXPECT_TRUE(Contains(serviceLog(), "Dorvane Service waits for the program saving the task list of "))
        << serviceLog();
}

// dvnsvc started as root makes its data folder before it gives up root's rights: never behind a link
// that another account planted on the way, which would have root make folders wherever it points.
TEST(ServiceDataFolder, NoLevelIsMadeBehindALinkAnotherAccountPlanted) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    constexpr uid_t kMember = 40001;
    testsupport::TempFolder root;
    const std::string member = root.File("member");
    std::filesystem::create_directories(member);
    std::filesystem::create_directories(root.File("private"));
    ASSERT_EQ(::chown(member.c_str(), kMember, kMember), 0);
    ASSERT_EQ(::chmod(root.File("private").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(root.File("private").c_str(), (member + "/dumps").c_str()), 0);
    ASSERT_EQ(::lchown((member + "/dumps").c_str(), kMember, kMember), 0);

    const testsupport::ProcessResult run =
        testsupport::RunProcess({DVNSVC_PATH, "--data-folder", member + "/dumps/data/"});
    EXPECT_EQ(run.exitCode, kServiceFailed) << run.output;
    EXPECT_EQ(run.output, "dvnsvc: Refused to go through the link " + member +
                              "/dumps: another account owns it or may replace it!\n");
    EXPECT_FALSE(std::filesystem::exists(root.File("private/data"))) << "nothing made behind the link";
}

// The data folder of all users (/var/lib as a private mount namespace shows it), made 2770 for a group,
// where a member of the group made the lock, service.log and the task list private (its own and the
// group's, 0600). The service, which takes its account before it loads a task (without the account
// dvnsvc: nobody, with the folder's group), names that account and the file it cannot open, on
// standard error; service.log, which it cannot write, stays as it was. It offers no commands for the
// group it happened to take, which would share the task list with whatever runs with that group: the
// system has no group dvnsvc, so it says to install the service's account first.
TEST(ServiceDataFolder, AFolderItsAccountCannotUseSaysTheAccountTheFileAndTheMend) {
    if (!testsupport::PrivateVarLibAvailable())
        GTEST_SKIP() << "the service takes its account only when started as root, in a mount namespace here";
    if (platform::ServiceAccountOfSystem())
        GTEST_SKIP() << "the system has the service's account";
    testsupport::TempFolder root;
    const std::string varLib = root.Folder() + "lib/";
    std::filesystem::create_directory(varLib);
    ASSERT_TRUE(CreateDataFolderBelow(varLib));
    const std::string data = DataFolderBelow(varLib);
    const std::string shown = DataFolderBelow("/var/lib/");
    const gid_t folderGroup = 40002;
    testsupport::GiveToServiceAccount({root.Folder()});
    constexpr uid_t kMember = 40005;
    for (const char* file : {"runner.lock", "service.log", "tasks_pro.tsk"}) {
        testsupport::WriteWholeFile(data + file, "a member's");
        ASSERT_EQ(::chown((data + file).c_str(), kMember, folderGroup), 0);
        ASSERT_EQ(::chmod((data + file).c_str(), 0600), 0);
    }
    ASSERT_EQ(::chown(data.c_str(), 0, folderGroup), 0);
    ASSERT_EQ(::chmod(data.c_str(), 02770), 0);

    // Given as the system names it, and relative to /var/lib: the same advice either way.
    for (const std::string& given : {shown, "./" + shown.substr(std::string("/var/lib/").size())}) {
        SCOPED_TRACE(given);
        const testsupport::ProcessResult run = testsupport::RunProcess(testsupport::InPrivateVarLib(
            varLib, {"sh", "-c", "cd /var/lib && exec \"$0\" --data-folder \"$1\"", DVNSVC_PATH, given}));
        EXPECT_EQ(run.exitCode, kServiceFailed) << run.output;
        EXPECT_TRUE(
            Contains(run.output, "dvnsvc: runs the tasks of " + given +
                                     " as nobody (uid 65534) with the group of the data folder (gid 40002), "
                                     "never as root.\n"))
            << run.output;
        EXPECT_TRUE(Contains(run.output, "dvnsvc: the data folder " + given + " cannot be used: "))
            << run.output;
        EXPECT_TRUE(
            Contains(run.output, " cannot open " + given +
                                     "tasks_pro.tsk: Permission denied. The system has no group dvnsvc: an "
                                     "administrator installs the service's account first (sudo "
                                     "systemd-sysusers once Dorvane is installed; see docs/service.md), and "
                                     "the next start names the commands that give the folder to that "
                                     "group.\n"))
            << run.output;
        EXPECT_FALSE(Contains(run.output, "sudo chown")) << run.output;
        EXPECT_EQ(testsupport::ReadWholeFile(data + "service.log"), "a member's");
    }
}
