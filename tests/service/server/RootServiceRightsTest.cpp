// Root's dvnsvc never runs a task as root, and never as the account of a shared folder's owner:
// before it loads a task of the folder of all users it takes the service account (or, where the
// system has none, "nobody" with the data folder's group), whatever the folder's owner or the access
// lists of its files say. What a member puts in that folder then runs with that account's rights
// alone, and a link a member puts in place of a sub-folder is never written through. Run as child
// programs, since the service gives up root's rights for good.

#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllTaskLogLines.h"
#include "model/AppFolders.h"
#include "model/TaskCodes.h"
#include "platform/ServiceAccount.h"
#include "support/DataFiles.h"
#include "support/Process.h"
#include "support/ServerRecord.h"
#include "support/ServiceAccountFolders.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/TextContains.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::FolderEntries;
using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WaitUntil;
using testsupport::WriteWholeFile;

using testsupport::Contains;

namespace {

constexpr uid_t kMemberA = 40005; // owns the shared folder and keeps a private file
constexpr uid_t kMemberB = 40001; // writes the task that reads A's file

// The account root's dvnsvc takes, as its service.log and standard error name it, and its ids.
struct TakenAccount {
    uid_t uid;
    gid_t gid;
    std::string named;
};
TakenAccount AccountTaken(gid_t folderGroup) {
    if (const passwd* service = ::getpwnam(platform::kServiceAccountName)) {
        const group* named = ::getgrnam(platform::kServiceAccountName);
        const gid_t gid = named ? named->gr_gid : service->pw_gid;
        return {service->pw_uid, gid,
                std::string(platform::kServiceAccountName) + " (uid " + std::to_string(service->pw_uid) +
                    ", gid " + std::to_string(gid) + ")"};
    }
    const gid_t gid = folderGroup != 0 ? folderGroup : 65534;
    return {65534, gid,
            "nobody (uid 65534) with the group of the data folder (gid " + std::to_string(gid) + ")"};
}

// The members' group: the service's group where the system has it (the folder is shared with the
// service), else a group of the test's own.
gid_t MembersGroup() {
    const group* service = ::getgrnam(platform::kServiceAccountName);
    return service ? service->gr_gid : 40002;
}

// Gives the user read and write access to the file by an access-list entry (as setfacl -m
// u:UID:rw does), the file's own modes left as they are.
void AllowUserByAccessList(const std::string& path, uid_t user) {
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    const std::uint32_t version = 2;
    const Entry entries[] = {
        {0x01, 6, kNoId}, {0x02, 6, user}, {0x04, 0, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}};
    std::string value(reinterpret_cast<const char*>(&version), sizeof version);
    for (const Entry& entry : entries) {
        value.append(reinterpret_cast<const char*>(&entry.tag), sizeof entry.tag);
        value.append(reinterpret_cast<const char*>(&entry.perm), sizeof entry.perm);
        value.append(reinterpret_cast<const char*>(&entry.id), sizeof entry.id);
    }
    ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", value.data(), value.size(), 0), 0)
        << std::strerror(errno);
}

std::string ServiceLogText(const std::string& dataFolder) {
    return std::filesystem::exists(dataFolder + "service.log") ? ReadWholeFile(dataFolder + "service.log")
                                                               : "";
}

// A folder of the owner and group with the mode (the setgid bit kept).
std::string FolderOf(const TempFolder& root, const std::string& name, uid_t owner, gid_t group, mode_t mode) {
    const std::string folder = root.File(name);
    std::filesystem::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), owner, group), 0);
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder + "/";
}

// The data folder of all users below the base (each level above it open to pass through), of the
// owner and the group, 2770.
std::string AllUsersFolder(const std::string& base, uid_t owner, gid_t group) {
    std::string level = base;
    for (const char* name : {"Vantorel Software", "MySQL"}) {
        level += std::string(name) + "/";
        std::filesystem::create_directory(level);
        EXPECT_EQ(::chmod(level.c_str(), 0755), 0);
    }
    const std::string folder = DataFolderBelow(base);
    std::filesystem::create_directory(folder);
    EXPECT_EQ(::chown(folder.c_str(), owner, group), 0);
    EXPECT_EQ(::chmod(folder.c_str(), 02770), 0);
    return folder;
}

// A private file of the owner (0600) holding a line the logs must never show.
std::string SecretFile(const std::string& folder, uid_t owner) {
    const std::string path = folder + "secret.sql";
    WriteWholeFile(path, "the secret line 4711;\n");
    EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
    EXPECT_EQ(::chmod(path.c_str(), 0600), 0);
    return path;
}

// The task list as member B writes it: one task due every minute, B's file (0660, or 0600 for a
// folder of root's, which an access list opens to B).
void SaveMembersTaskList(const std::string& data, CTaskItem task, gid_t group, mode_t mode) {
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Minutes;
    task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(data + "tasks_pro.tsk"), 1);
    g_TaskServer.RemoveAllTasks();
    ASSERT_EQ(::chown((data + "tasks_pro.tsk").c_str(), kMemberB, group), 0);
    ASSERT_EQ(::chmod((data + "tasks_pro.tsk").c_str(), mode), 0);
}

// A restore of the file into the test server.
CTaskItem RestoreOf(const testsupport::TestServer& db, const std::string& path) {
    CTaskItem restore;
    restore.TASK_NAME = "restore";
    restore.TASK_TYPE = TaskType::RestoreFromFiles;
    restore.TASK_STATUS = TaskStatus::Stopped;
    restore.LOG_LIST_FILE = "restore.log.list";
    restore.BACKUP_HISTORY_FILE = "restore.his";
    restore.DEST_MYSQL_SERVER = testsupport::ServerRecordFor(db);
    SFileInfo file;
    file.FILE_NAME = "secret.sql";
    file.FILE_PATH = path;
    restore.RESTORE_FILES.ARRAY_RESTORE_FILES = {file};
    restore.RESTORE_FILES.SUM_FILES = 1;
    return restore;
}

bool NoLineShows(const std::vector<STaskLogItem>& lines, const std::string& secret) {
    for (const STaskLogItem& line : lines)
        if (Contains(line.INFORMATION, secret))
            return false;
    return true;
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

// The data folder of all users (/var/lib as a private mount namespace shows it), shared by the
// members' group. (a) Member A owns it (2770) and keeps a private file in a folder of A's own; member
// B's restore task reads it: the service takes the service account (never A's), so the run fails as
// B's own would and no line of the file reaches the log the members read. (b) An access list opens
// the task list of a root-only folder (0700) to B: root alone may write that folder, so the service
// lends it no account, runs no task and says why. (c) A member replaced "Logs" of the shared folder
// with a link to a folder of root's that the group may write: nothing is written behind it, and
// service.log says why.
TEST(RootServiceRights, TheServiceTakesItsAccountWhateverTheFoldersOwnersModesAndAccessLists) {
    if (!testsupport::PrivateVarLibAvailable())
        GTEST_SKIP() << "acting as root for a group needs root and a private mount namespace";
    testsupport::TaskTestEnvironment environment;
    testsupport::TestServer db;
    TempFolder root;
    ASSERT_EQ(::chmod(root.Folder().c_str(), 0755), 0);
    if (testsupport::RunProcess(
            {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "test", "-x", root.Folder()})
            .exitCode != 0)
        GTEST_SKIP() << "the temporary folder " << root.Folder() << " is closed to other accounts";
    const gid_t members = MembersGroup();
    const std::string shown = DataFolderBelow("/var/lib/");

    const std::string aPrivate = FolderOf(root, "a-private", kMemberA, kMemberA, 0700);
    const std::string sharedLib = FolderOf(root, "shared-lib", 0, 0, 0755);
    const std::string shared = AllUsersFolder(sharedLib, kMemberA, members);
    SaveMembersTaskList(shared, RestoreOf(db, SecretFile(aPrivate, kMemberA)), members, 0660);

    const std::string rootsOnly = FolderOf(root, "roots-only", 0, 0, 0700);
    const std::string rootsSecrets = FolderOf(root, "roots-secrets", 0, 0, 0700);
    SaveMembersTaskList(rootsOnly, RestoreOf(db, SecretFile(rootsSecrets, 0)), 0, 0600);
    AllowUserByAccessList(rootsOnly + "tasks_pro.tsk", kMemberB);

    // A folder of root's that the members' group may write: the account could write there, but a
    // link is never followed.
    const std::string rootsLogs = FolderOf(root, "roots-logs", 0, members, 02770);
    const std::string linkingLib = FolderOf(root, "linking-lib", 0, 0, 0755);
    const std::string linking = AllUsersFolder(linkingLib, 0, members);
    std::filesystem::create_directory_symlink(rootsLogs, linking + "Logs");
    ASSERT_EQ(::lchown((linking + "Logs").c_str(), kMemberB, members), 0);
    SaveMembersTaskList(linking, testsupport::ScriptTask(db, {"DO 1"}), members, 0660);

    testsupport::StartedProcess first(
        testsupport::InPrivateVarLib(sharedLib, {DVNSVC_PATH, "--data-folder", shown}));
    testsupport::StartedProcess second({DVNSVC_PATH, "--data-folder", rootsOnly});
    testsupport::StartedProcess third(
        testsupport::InPrivateVarLib(linkingLib, {DVNSVC_PATH, "--data-folder", shown}));
    ASSERT_TRUE(first.Started() && second.Started() && third.Started());
    // Each task is due at the next minute: its run's log, or the refusal of the linked folder.
    EXPECT_TRUE(WaitUntil([&] { return HasLogFile(shared + "Logs"); }, 150s)) << ServiceLogText(shared);
    EXPECT_TRUE(WaitUntil([&] { return Contains(ServiceLogText(linking), "Refused the data file: "); }, 150s))
        << ServiceLogText(linking);
    // The second ended at its start; one that still runs is stopped here, past its task's minute.
    for (const testsupport::StartedProcess* service : {&first, &second, &third})
        service->Signal(SIGTERM);
    const testsupport::ProcessResult secondEnd = second.Wait();
    const testsupport::ProcessResult firstEnd = first.Wait();
    const testsupport::ProcessResult thirdEnd = third.Wait();
    EXPECT_EQ(firstEnd.exitCode, 0) << firstEnd.output;
    EXPECT_EQ(thirdEnd.exitCode, 0) << thirdEnd.output;

    // (a) The service account, named on standard error and in service.log; never A's.
    const TakenAccount taken = AccountTaken(members);
    const std::string line = "runs the tasks of " + shown + " as " + taken.named + ", never as root.";
    EXPECT_TRUE(Contains(firstEnd.output, "dvnsvc: " + line + "\n")) << firstEnd.output;
    EXPECT_TRUE(Contains(ServiceLogText(shared), "Dorvane Service " + line)) << ServiceLogText(shared);
    const std::vector<STaskLogItem> lines = SavedTaskLines(shared);
    EXPECT_TRUE(NoLineShows(lines, "4711")) << testing::PrintToString(testsupport::LogTexts(lines));
    bool failed = false;
    for (const STaskLogItem& logged : lines)
        failed = failed || logged.TYPE == LogType::Error;
    EXPECT_TRUE(failed) << "the file cannot be read: "
                        << testing::PrintToString(testsupport::LogTexts(lines));
    for (const std::string& name : FolderEntries(shared + "Logs")) {
        struct stat info {};
        ASSERT_EQ(::stat((shared + "Logs/" + name).c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, taken.uid) << name << " was not written by the service account";
    }

    // (b) Root alone may write the folder, whatever the access list of its task list says: no
    // account is lent, no task runs, and the service says why.
    EXPECT_EQ(secondEnd.exitCode, 1) << secondEnd.output;
    EXPECT_TRUE(Contains(secondEnd.output, "dvnsvc: the data folder " + rootsOnly + " is refused: "))
        << secondEnd.output;
    EXPECT_TRUE(
        Contains(secondEnd.output, rootsOnly + " may be written by root alone, and no task runs as root"))
        << secondEnd.output;
    EXPECT_FALSE(Contains(secondEnd.output, "never as root.\n")) << secondEnd.output;
    EXPECT_FALSE(Contains(secondEnd.output, "4711")) << secondEnd.output;
    EXPECT_FALSE(HasLogFile(rootsOnly + "Logs")) << "no task ran";

    // (c)
    EXPECT_TRUE(Contains(ServiceLogText(linking), "Dorvane Service " + std::string("runs the tasks of ") +
                                                      shown + " as " + taken.named))
        << ServiceLogText(linking);
    EXPECT_EQ(FolderEntries(rootsLogs), std::vector<std::string>{}) << "written behind the link";
}
