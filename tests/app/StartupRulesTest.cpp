/*
 * Tests the startup decisions, each as a free function. One judges whether the service runs the
 * tasks from a service probe together with the runner lock's holder. Others decide whether the
 * auto-run question comes, give the default hot key, and hash and check login passwords.
 * SettleDataFolder chooses and fills the data folder from a StartupFolders. The data-folder tests
 * build their folders below a new TempFolder, write the account's choice file and plant older
 * files, then check the returned FolderChoice and the files left behind.
 */
#include "app/FrameRules.h"
#include "app/LoginCheck.h"
#include "app/StartupFolders.h"
#include "model/AppFolders.h"
#include "model/WorkForChoiceFile.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using platform::ui::ServiceState;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

namespace {

// One row of the verdict table: the probe's state and the lock's holder, then whether the tasks
// count as run by the service.
struct ServiceRunsCase {
    ServiceState probe;
    platform::RunnerLock::Holder lockHolder;
    bool serviceRuns;
};

// The account this test runs as, named as the runner lock names a holder's account.
std::string OwnAccount() {
    // getpwuid returns null for a uid without a passwd entry; the name then reads like "uid 1000",
    // matching the lock's own fallback.
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr ? entry->pw_name : "uid " + std::to_string(::geteuid());
}

TEST(StartupRules, TheServiceRunsTheTasksByTheProbeOrTheServicesRunnerLock) {
    const std::string own = OwnAccount();
    const pid_t pid = ::getpid();
    // Running and Starting count with no lock holder; Stopping and Failed do not. A "dvnsvc"
    // holder under this account counts even when the probe says Stopped or NotInstalled, a
    // "dvnsvc" holder under a different account does not, a "dorvane-edit" holder under account
    // dvnsvc does, and a holder with pid 0 does not.
    const ServiceRunsCase cases[] = {
        {ServiceState::Running, {}, true},
        {ServiceState::Starting, {}, true},
        {ServiceState::Stopping, {}, false},
        {ServiceState::Stopped, {"dvnsvc", pid, own}, true},
        {ServiceState::NotInstalled, {"dvnsvc", pid, own}, true},
        {ServiceState::Unknown, {"dorvane", pid, own}, false},
        {ServiceState::Failed, {}, false},
        // Judged as the lock judges its holder: by the account, not only by the name it gives itself.
        {ServiceState::Stopped, {"dvnsvc", pid, own == "ann" ? "bob" : "ann"}, false},
        {ServiceState::Stopped, {"dorvane-edit", pid, "dvnsvc"}, true},
        {ServiceState::Unknown, {"dvnsvc", 0, own}, false},
    };
    // Only the probe is set in the first argument; its other two members stay default-constructed.
    for (const ServiceRunsCase& c : cases)
        EXPECT_EQ(IsServiceRunningTheTasks({c.probe, {}, {}}, c.lockHolder), c.serviceRuns)
            << int(c.probe) << " " << c.lockHolder.name << " " << c.lockHolder.account;
}

TEST(StartupRules, TheAutoRunQuestionComesOnlyWhenNothingSaysNo) {
    // Each row after the first changes one input: a set NOT_ASK_AUTO_RUN, a set RUN_BY_START, or a
    // folder use other than RunsTasks each stop the question.
    struct Case {
        std::uint8_t notAsk, runByStart;
        FolderUse use;
        bool asks;
    } const cases[] = {{0, 0, FolderUse::RunsTasks, true},
                       {1, 0, FolderUse::RunsTasks, false},
                       {0, 1, FolderUse::RunsTasks, false},
                       {0, 0, FolderUse::ShowsServicesTasks, false}};
    for (const Case& c : cases) {
        SSystemOptions options;
        options.NOT_ASK_AUTO_RUN = c.notAsk;
        options.RUN_BY_START = c.runByStart;
        EXPECT_EQ(ShouldAskAutoRun(options, c.use), c.asks);
    }
}

TEST(StartupRules, TheDefaultHotKeyIsCtrlAltM) {
    // Default options carry Ctrl+Alt+M, and a VIRTUAL_KEY_CODE of 0 yields a result that tests
    // false, so no hot key is registered.
    const auto key = HotKeyOfOptions(SSystemOptions{});
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key(), Qt::Key_M);
    EXPECT_EQ(key->keyboardModifiers(), Qt::ControlModifier | Qt::AltModifier);
    SSystemOptions none;
    none.VIRTUAL_KEY_CODE = 0;
    EXPECT_FALSE(HotKeyOfOptions(none));
}

TEST(LoginPassword, HashesAreSaltedAndEmptyStaysEmpty) {
    // Two hashes of one password differ and neither holds the plain text, which shows a salt;
    // CheckLogin accepts either one for "secret" and refuses "Secret", so the comparison keeps
    // case.
    const std::string first = HashLoginPassword("secret");
    const std::string second = HashLoginPassword("secret");
    EXPECT_TRUE(IsLoginPasswordHash(first)) << first;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("secret"), std::string::npos);
    EXPECT_EQ(HashLoginPassword(""), "");
    SSystemOptions options;
    EXPECT_FALSE(IsLoginConfigured(options));
    options.PASSWORD = first;
    EXPECT_TRUE(IsLoginConfigured(options));
    EXPECT_EQ(CheckLogin(options, "", "secret"), LoginResult::Accepted);
    options.PASSWORD = second;
    EXPECT_EQ(CheckLogin(options, "", "secret"), LoginResult::Accepted);
    EXPECT_EQ(CheckLogin(options, "", "Secret"), LoginResult::Refused);
}

// --- the data folder ---------------------------------------------------------------------------

class DataFolderChoice : public testing::Test {
protected:
    StartupFolders Folders() const { return FoldersBelow(m_root); }
    // Only user and common are created here; program and config exist only if a test makes them.
    static StartupFolders FoldersBelow(const testsupport::TempFolder& root) {
        const StartupFolders folders{root.Folder() + "program/", root.Folder() + "user/",
                                     root.Folder() + "common/", root.Folder() + "config/Dorvane/"};
        std::filesystem::create_directories(folders.user);
        std::filesystem::create_directories(folders.common);
        return folders;
    }
    testsupport::TempFolder m_root;
};

// Passed as the running account wherever a case is not about root; the root cases pass 0.
constexpr uid_t kMember = testsupport::kInProcessRunner;

// The account's own choice chooses the base. A marker in the all-users folder, where every member
// of its group may write (one saying "all users", or a FIFO that would hold every start in open()),
// decides nothing.
TEST_F(DataFolderChoice, TheAccountsOwnChoiceChoosesTheBaseNeverAMarkerInTheSharedFolder) {
    enum class Shared { None, AllUsers, Fifo };
    struct Case {
        // Choices 1 and 7 both select the common base, so any nonzero choice means all users;
        // workForUser echoes the choice, or 0 when no file exists.
        int choice; // -1: none
        Shared shared;
        bool common;
    } const cases[] = {{-1, Shared::None, false}, {0, Shared::None, false},      {1, Shared::None, true},
                       {7, Shared::None, true},   {-1, Shared::AllUsers, false}, {0, Shared::AllUsers, false},
                       {-1, Shared::Fifo, false}, {1, Shared::Fifo, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << ", shared marker " << int(c.shared));
        testsupport::TempFolder root;
        StartupFolders folders = FoldersBelow(root);
        // With the program path empty this case has no program folder to copy from or to note the
        // base in.
        folders.program.clear();
        if (c.choice >= 0) {
            ASSERT_TRUE(WriteWorkForChoice(folders.config, c.choice));
        }
        const std::string marker = DataFolderBelow(folders.common) + "allusers.dat";
        if (c.shared != Shared::None) {
            ASSERT_TRUE(CreateDataFolderBelow(folders.common));
        }
        if (c.shared == Shared::AllUsers)
            WriteWholeFile(marker, std::string("\x01\0\0\0", 4));
        if (c.shared == Shared::Fifo) {
            // A FIFO blocks an open for reading until a writer comes, so this case passes only if
            // SettleDataFolder returns without opening the marker.
            ASSERT_EQ(::mkfifo(marker.c_str(), 0666), 0);
        }
        const FolderChoice choice = SettleDataFolder(folders, kMember);
        ASSERT_TRUE(choice.ok);
        EXPECT_EQ(choice.dataFolder, DataFolderBelow(c.common ? folders.common : folders.user));
        EXPECT_EQ(choice.workForUser, c.choice < 0 ? 0 : c.choice);
        EXPECT_EQ(choice.allUsers, c.common);
        // Its sub-folders are the start's, made once it has judged the folder.
        EXPECT_TRUE(std::filesystem::is_directory(choice.dataFolder));
        EXPECT_TRUE(choice.notice.isEmpty());
        // Checked only when the user base was chosen and nothing was planted, since only then must
        // the common base stay untouched.
        if (!c.common && c.shared == Shared::None) {
            EXPECT_FALSE(std::filesystem::exists(folders.common + "Vantorel Software"))
                << "nothing made there";
        }
    }
}

// The task list and the saved connections of the older places go only into the account's own data
// folder: never into the all-users one, which every member of its group reads, and never as root,
// whose desktop only shows the tasks and makes no folder.
TEST_F(DataFolderChoice, OlderFilesAreCopiedOnlyIntoTheAccountsOwnFolderAndRootMakesNothing) {
    struct Case {
        const char* name;
        int choice;
        uid_t runningAs;
        bool copied;
    } const cases[] = {{"the member's own folder", 0, kMember, true},
                       {"the all-users folder", 1, kMember, false},
                       {"root, its own folder", 0, 0, false},
                       {"root, the all-users folder", 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder root;
        const StartupFolders folders = FoldersBelow(root);
        ASSERT_TRUE(WriteWorkForChoice(folders.config, c.choice));
        std::filesystem::create_directories(folders.user + "Dorvane");
        std::filesystem::create_directories(folders.program);
        // The older task list sits in the user base's older folder and the saved connections in
        // the program folder, the two places copied from.
        WriteWholeFile(folders.user + "Dorvane/tasks_pro.tsk", "older tasks");
        WriteWholeFile(folders.program + "myserver.dll", "saved connections");

        const FolderChoice choice = SettleDataFolder(folders, c.runningAs);
        ASSERT_TRUE(choice.ok);
        // Any nonzero choice selects the common base, as in the previous test.
        const std::string chosen = DataFolderBelow(c.choice != 0 ? folders.common : folders.user);
        EXPECT_EQ(choice.dataFolder, chosen);
        EXPECT_EQ(std::filesystem::exists(chosen + "tasks_pro.tsk"), c.copied);
        EXPECT_EQ(std::filesystem::exists(chosen + "myserver.dll"), c.copied);
        // Root also creates no product folder in either base.
        if (c.runningAs == 0) {
            for (const std::string& base : {folders.user, folders.common})
                EXPECT_FALSE(std::filesystem::exists(base + "Vantorel Software")) << base;
        }
    }
}

TEST_F(DataFolderChoice, CopiesNeverOverwriteAndTheOlderUserFolderWins) {
    const StartupFolders folders = Folders();
    std::filesystem::create_directories(folders.program);
    std::filesystem::create_directories(folders.user + "Dorvane");
    // Both the program folder and the older user folder hold myserver.dll; the user folder's copy
    // must be the one taken, and the task list already in the data folder must stay as it is.
    WriteWholeFile(folders.program + "tasks_pro.tsk", "program tasks");
    WriteWholeFile(folders.program + "myserver.dll", "program servers");
    WriteWholeFile(folders.user + "Dorvane/myserver.dll", "older servers");
    ASSERT_TRUE(CreateDataFolderBelow(folders.user));
    const std::string data = DataFolderBelow(folders.user);
    WriteWholeFile(data + "tasks_pro.tsk", "current tasks");

    const FolderChoice choice = SettleDataFolder(folders, kMember);
    ASSERT_TRUE(choice.ok);
    EXPECT_EQ(ReadWholeFile(data + "tasks_pro.tsk"), "current tasks");
    EXPECT_EQ(ReadWholeFile(data + "myserver.dll"), "older servers");
}

TEST_F(DataFolderChoice, AnExistingBaseNoteIsRewrittenAndNoneIsMade) {
    StartupFolders folders = Folders();
    std::filesystem::create_directories(folders.program);
    // The first settle finds a program folder without appdata.ini and must not create one.
    SettleDataFolder(folders, kMember);
    EXPECT_FALSE(std::filesystem::exists(folders.program + "appdata.ini"));
    // The old note is longer than the new path, so an equal read afterwards shows the file was
    // rewritten whole, with no tail of the old text left.
    WriteWholeFile(folders.program + "appdata.ini", "an old path that is longer");
    SettleDataFolder(folders, kMember);
    EXPECT_EQ(ReadWholeFile(folders.program + "appdata.ini"), folders.user);
}

} // namespace
