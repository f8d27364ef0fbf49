// The system unit's dvnsvc on an installed system: it runs as the service's account, which the
// sysusers.d entry of the build makes, on the data folder of all users as the administrator's
// commands left it. Seen through a private mount namespace, so that the system's own account files
// and /var/lib stay as they are: there the account files are those systemd-sysusers made in a
// temporary root, and /var/lib is a temporary folder.

#include "platform/ServiceAccount.h"
#include "ServiceAccountEntry.h"
#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AppFolders.h"
#include "model/Globals.h"
#include "model/ServiceLog.h"
#include "model/TaskCodes.h"
#include "platform/RunnerLock.h"
#include "service/ServiceRunner.h"
#include "support/DataFiles.h"
#include "support/Process.h"
#include "support/ServiceAccountFolders.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::ReadWholeFile;
using testsupport::RunProcess;
using testsupport::TempFolder;

namespace {

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::string ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    std::ostringstream mode;
    mode << std::oct << (info.st_mode & 07777);
    return mode.str();
}

} // namespace

// Root's service ran in the data folder of all users, root's and 0700, before it was shared, as the
// service's account: its lock, its log, the task list and its sub-folders are that account's and
// private (0600, 0700). After the
// administrator's commands of docs/service.md (the ones the Work for page shows), the system unit's
// dvnsvc, started as the service's account without a data folder named, runs the tasks of that
// folder and stops cleanly.
TEST(ServiceAccount, TheSystemUnitsRunnerWorksInThePreparedFolderOfAllUsers) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a private mount namespace and another account need root";
    for (const char* program : {"systemd-sysusers", "setpriv"})
        if (RunProcess({"sh", "-c", std::string("command -v ") + program}).exitCode != 0)
            GTEST_SKIP() << program << " is not installed";
    if (RunProcess({"unshare", "--mount", "true"}).exitCode != 0)
        GTEST_SKIP() << "no mount namespace may be made here";

    TempFolder root;
    const std::string system = root.Folder() + "system/";
    const std::vector<std::string> account = MakeServiceAccountEntry(system);
    ASSERT_EQ(account.size(), 7u);
    const std::string uid = account[2], gid = account[3];

    const std::string varLib = root.Folder() + "var-lib/";
    std::filesystem::create_directory(varLib);
    std::filesystem::permissions(root.Path(), std::filesystem::perms(0755));
    std::filesystem::permissions(varLib, std::filesystem::perms(0755));
    ASSERT_TRUE(CreateDataFolderBelow(varLib));
    const std::string data = DataFolderBelow(varLib);
    {
        const testsupport::ScopedDataFolder folder(data);
        platform::RunnerLock lock;
        ASSERT_TRUE(lock.Acquire(data, "dvnsvc"));
        WriteServiceLog("Dorvane Service stopped.");
        CTaskItem task;
        task.TASK_NAME = "nightly";
        task.LOG_LIST_FILE = "nightly.log.list";
        task.BACKUP_HISTORY_FILE = "nightly.his";
        task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
        g_TaskServer.AddTask(task);
        ASSERT_EQ(SaveTaskList(data + "tasks_pro.tsk"), 1);
        g_TaskServer.RemoveAllTasks();
    }
    for (const char* file : {"runner.lock", "service.log", "tasks_pro.tsk"})
        ASSERT_EQ(ModeOf(data + file), "600") << file;
    // What it wrote there, its sub-folders too, is the service account's.
    for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(data))
        ASSERT_EQ(::lchown(entry.path().c_str(), static_cast<uid_t>(std::stoul(uid)),
                           static_cast<gid_t>(std::stoul(gid))),
                  0)
            << entry.path();

    for (const AdminCommand& command : PrepareDataFolderCommands(varLib, gid))
        ASSERT_EQ(RunProcess(command.argv).exitCode, 0) << command.argv[0] << " " << command.argv.back();

    testsupport::StartedProcess service(
        {"unshare", "--mount", "sh", "-c",
         "mount --bind \"$1\" /etc/passwd && mount --bind \"$2\" /etc/group && mount --bind \"$3\" /var/lib "
         "&& "
         "exec env -u XDG_DATA_HOME HOME=/ setpriv --reuid=\"$4\" --regid=\"$5\" --clear-groups \"$6\"",
         "sh", system + "etc/passwd", system + "etc/group", varLib, uid, gid, DVNSVC_PATH});
    ASSERT_TRUE(service.Started());
    const auto serviceLog = [&] { return ReadWholeFile(data + "service.log"); };
    // Started, or refused with a line on standard error.
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] { return Count(serviceLog(), "Dorvane Service started.") == 1 || !service.Output().empty(); },
        60s));
    service.Signal(SIGTERM);
    const testsupport::ProcessResult ended = service.Wait();
    EXPECT_EQ(ended.exitCode, kServiceStopped) << ended.output;
    EXPECT_EQ(Count(serviceLog(), "Dorvane Service started."), 1u) << serviceLog();
    EXPECT_EQ(Count(serviceLog(), "Dorvane Service stopped."), 2u) << serviceLog();
}
