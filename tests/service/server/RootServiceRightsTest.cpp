// Root's dvnsvc on the all-users data folder (root's, 2770, the group of its members) never lends
// root's rights to that group: what a member puts there runs with the group's rights, and a link a
// member puts in place of a sub-folder is never written through. Run as a child program, since the
// service gives up root's rights for good.

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "support/DataFiles.h"
#include "support/Process.h"
#include "support/ServerRecord.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::FolderEntries;
using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WaitUntil;
using testsupport::WriteWholeFile;

namespace {

constexpr uid_t kMember = 40001;
constexpr gid_t kGroup = 40001;
constexpr uid_t kNobody = 65534;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string ServiceLogText(const std::string& dataFolder) {
    return std::filesystem::exists(dataFolder + "service.log") ? ReadWholeFile(dataFolder + "service.log")
                                                               : "";
}

// A data folder as the all-users setup prepares it: root's, 2770, the members' group.
std::string SharedDataFolder(const TempFolder& root, const std::string& name) {
    const std::string data = root.File(name);
    std::filesystem::create_directory(data);
    EXPECT_EQ(::chown(data.c_str(), 0, kGroup), 0);
    EXPECT_EQ(::chmod(data.c_str(), 02770), 0);
    return data + "/";
}

// A folder of root's that no one else may enter.
std::string RootOnlyFolder(const TempFolder& root, const std::string& name) {
    const std::string folder = root.File(name);
    std::filesystem::create_directory(folder);
    EXPECT_EQ(::chmod(folder.c_str(), 0700), 0);
    return folder + "/";
}

// The task list as a member writes it: one task due every minute.
void SaveMembersTaskList(const std::string& data, CTaskItem task) {
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Minutes;
    task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(data + "tasks_pro.tsk"), 1);
    g_TaskServer.RemoveAllTasks();
    ASSERT_EQ(::chown((data + "tasks_pro.tsk").c_str(), kMember, kGroup), 0);
    ASSERT_EQ(::chmod((data + "tasks_pro.tsk").c_str(), 0660), 0);
}

// The log lines of the one task of the saved task list.
std::vector<STaskLogItem> SavedTaskLines(const std::string& data) {
    testsupport::ScopedDataFolder folder(data);
    std::uint32_t signature = 0;
    EXPECT_EQ(LoadTaskList(data + "tasks_pro.tsk", signature), 1);
    std::vector<STaskLogItem> lines;
    if (g_TaskServer.GetTaskCount() == 1)
        lines = AllTaskLogLines(g_TaskServer.GetTaskCopy(0));
    g_TaskServer.RemoveAllTasks();
    return lines;
}

bool HasLogFile(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return false;
    for (const std::string& name : FolderEntries(folder))
        if (name.ends_with(".log") && !name.ends_with(".log.list"))
            return true;
    return false;
}

} // namespace

// (a) A member's restore task reads a file of root's that no member may read: the run fails as a
// member's would, and no line of the file reaches the log the members read. (b) A member replaced
// "Logs" with a link to a folder of root's: nothing is written behind it, and service.log says why.
TEST(RootServiceRights, AMembersTasksRunWithTheGroupsRightsNeverWithRoots) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as root for a group needs root";
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    TempFolder root;
    ASSERT_EQ(::chmod(root.Folder().c_str(), 0755), 0);
    if (testsupport::RunProcess(
            {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "test", "-x", root.Folder()})
            .exitCode != 0)
        GTEST_SKIP() << "the temporary folder " << root.Folder() << " is closed to other accounts";

    const std::string secrets = RootOnlyFolder(root, "secrets");
    WriteWholeFile(secrets + "secret.sql", "the secret line 4711;\n");
    ASSERT_EQ(::chmod((secrets + "secret.sql").c_str(), 0600), 0);
    const std::string restoring = SharedDataFolder(root, "restoring");
    CTaskItem restore;
    restore.TASK_NAME = "restore";
    restore.TASK_TYPE = TaskType::RestoreFromFiles;
    restore.TASK_STATUS = TaskStatus::Stopped;
    restore.LOG_LIST_FILE = "restore.log.list";
    restore.BACKUP_HISTORY_FILE = "restore.his";
    restore.DEST_MYSQL_SERVER = testsupport::ServerRecordFor(db);
    SFileInfo file;
    file.FILE_NAME = "secret.sql";
    file.FILE_PATH = secrets + "secret.sql";
    restore.RESTORE_FILES.ARRAY_RESTORE_FILES = {file};
    restore.RESTORE_FILES.SUM_FILES = 1;
    SaveMembersTaskList(restoring, restore);

    const std::string rootsLogs = RootOnlyFolder(root, "roots-logs");
    const std::string linking = SharedDataFolder(root, "linking");
    std::filesystem::create_directory_symlink(rootsLogs, linking + "Logs");
    ASSERT_EQ(::lchown((linking + "Logs").c_str(), kMember, kGroup), 0);
    SaveMembersTaskList(linking, testsupport::ScriptTask(db, {"DO 1"}));

    testsupport::StartedProcess first({DVNSVC_PATH, "--data-folder", restoring});
    testsupport::StartedProcess second({DVNSVC_PATH, "--data-folder", linking});
    ASSERT_TRUE(first.Started() && second.Started());
    // Each task is due at the next minute: its run's log, or the refusal of the linked folder.
    EXPECT_TRUE(WaitUntil([&] { return HasLogFile(restoring + "Logs"); }, 150s)) << ServiceLogText(restoring);
    EXPECT_TRUE(WaitUntil([&] { return Contains(ServiceLogText(linking), "Refused the data file: "); }, 150s))
        << ServiceLogText(linking);
    first.Signal(SIGTERM);
    second.Signal(SIGTERM);
    const testsupport::ProcessResult firstEnd = first.Wait();
    const testsupport::ProcessResult secondEnd = second.Wait();
    EXPECT_EQ(firstEnd.exitCode, 0) << firstEnd.output;
    EXPECT_EQ(secondEnd.exitCode, 0) << secondEnd.output;

    const std::string dropped = " as uid 65534 and gid 40001, not as root: other accounts may write ";
    EXPECT_TRUE(
        Contains(ServiceLogText(restoring), "Dorvane Service runs the tasks of " + restoring + dropped))
        << ServiceLogText(restoring);
    EXPECT_TRUE(Contains(ServiceLogText(linking), "Dorvane Service runs the tasks of " + linking + dropped))
        << ServiceLogText(linking);

    const std::vector<STaskLogItem> lines = SavedTaskLines(restoring);
    bool failed = false;
    for (const STaskLogItem& line : lines) {
        EXPECT_FALSE(Contains(line.INFORMATION, "4711")) << line.INFORMATION;
        failed = failed || line.TYPE == LogType::Error;
    }
    EXPECT_TRUE(failed) << "the file cannot be read: "
                        << testing::PrintToString(testsupport::LogTexts(lines));
    for (const std::string& name : FolderEntries(restoring + "Logs")) {
        struct stat info {};
        ASSERT_EQ(::stat((restoring + "Logs/" + name).c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, kNobody) << name << " was written with root's rights";
    }

    EXPECT_EQ(FolderEntries(rootsLogs), std::vector<std::string>{}) << "written behind the link";
}
