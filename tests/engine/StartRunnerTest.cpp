// The start every runner makes (engine/RunnerStart.h), heard through a voice that records what it is
// told and what the data folder holds at that moment. A start that does not hold the folder's lock
// writes nothing there (nor does a member's program on the tasks of all users, which holds it only
// while it reads them, nor one on a folder another account may write); one that holds it keeps an
// unread file aside, converts an older one and clears the run a killed runner left, all before its
// voice says what it found. Each start leaves the program's use of the folder decided
// (model/DataFolderUse.h).

#include "engine/RunnerStart.h"

#include "engine/CRunMarker.h"
#include "engine/CTaskServer.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/StartDataFiles.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllTaskLogLines.h"
#include "model/AppFolders.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/KeptDataFiles.h"
#include "model/ServerListFile.h"
#include "model/SharedFileSave.h"
#include "model/SharedSettingsEdit.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskCodes.h"
#include "model/TaskListFileFormat.h"
#include "platform/RunnerLock.h"
#include "support/DataFiles.h"
#include "support/LegacyFileWriter.h"
#include "support/RunnerInAChild.h"
#include "support/StartPrinters.h"
#include "support/TaskLogLines.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

namespace {

// The start of a runner in this process: dorvane-run's with its one task, the others' without.
SRunnerStart InProcessStartOf(Runner runner, const CTaskItem& oneTask) {
    SRunnerStart start;
    start.runner = runner;
    start.runningAs = testsupport::kInProcessRunner;
    start.oneTask = runner == Runner::OneRun ? &oneTask : nullptr;
    return start;
}

// Everything below the data folder, by its path there: a file's bytes, or "<folder>".
using FolderContent = std::map<std::string, std::string>;

std::string InDataFolder(const std::string& path) {
    return path.substr(DataFolderPath().size());
}

FolderContent DataFolderNow() {
    FolderContent content;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolderPath()))
        content[InDataFolder(entry.path().string())] =
            entry.is_directory() ? "<folder>" : ReadWholeFile(entry.path().string());
    return content;
}

// The entries made, removed or changed from one look at the folder to the next.
std::vector<std::string> Changes(const FolderContent& before, const FolderContent& after) {
    std::vector<std::string> changes;
    for (const auto& [name, bytes] : before)
        if (!after.count(name))
            changes.push_back("removed " + name);
        else if (after.at(name) != bytes)
            changes.push_back("changed " + name);
    for (const auto& [name, bytes] : after)
        if (!before.count(name))
            changes.push_back("made " + name);
    return changes;
}

std::string KindName(SStartRefusal::Kind kind) {
    switch (kind) {
    case SStartRefusal::Kind::RightsNotSettled:
        return "rights not settled";
    case SStartRefusal::Kind::FolderNotUsable:
        return "folder not usable";
    case SStartRefusal::Kind::LockHeld:
        return "lock held";
    case SStartRefusal::Kind::NotServiceAccount:
        return "not the service's account";
    case SStartRefusal::Kind::OthersMayWrite:
        return "others may write";
    case SStartRefusal::Kind::FileHeld:
        return "file held";
    case SStartRefusal::Kind::LockNotMade:
        break;
    }
    return "lock not made";
}

// Records each thing the start says, with the data folder as it is then.
class RecordingVoice : public RunnerVoice {
public:
    void SayAccount(const std::string& account) override { Heard("account " + account); }
    void SayRefusal(const SStartRefusal& refusal) override { Heard("refusal: " + KindName(refusal.kind)); }
    void SayStart(const SStartResult& result) override {
        Heard(result.end == StartEnd::Run    ? "start: run"
              : result.end == StartEnd::Edit ? "start: edit"
                                             : "start: only show");
        lockHolderAtStart = platform::RunnerLock::CurrentHolder(DataFolderPath()).name;
    }
    // The wait ends as a stop signal ends it.
    int WaitForTurn(const platform::RunnerLock::Holder& holder) override {
        Heard("wait for " + holder.name);
        return SIGTERM;
    }

    std::vector<std::string> heard;
    std::vector<FolderContent> folderWhenHeard;
    std::string lockHolderAtStart;

private:
    void Heard(const std::string& what) {
        heard.push_back(what);
        folderWhenHeard.push_back(DataFolderNow());
    }
};

// What the start says when it runs in a pid namespace of its own, its /proc that namespace's: no
// process of this one is seen there, nor is a lock any of them holds in /proc/locks. "refused: " or
// "runs: ", and the name of the holder the runner was refused by; "no namespace" when none could be
// made, "no answer" when the start did not end within a minute (the limit of the wait).
std::string StartInAPidNamespaceOfItsOwn(const SRunnerStart& start) {
    int answer[2];
    if (::pipe(answer) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            [[maybe_unused]] ssize_t w = ::write(answer[1], "no namespace", 12);
            ::_exit(1);
        }
        const pid_t first = ::fork(); // process 1 of the namespace
        if (first == 0) {
            std::string said = "no namespace";
            if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0) {
                platform::RunnerLock lock;
                RecordingVoice voice;
                const SStartResult result = StartRunner(start, lock, voice);
                said =
                    (result.end == StartEnd::Refused ? "refused: " : "runs: ") + result.refusal.holder.name;
            }
            [[maybe_unused]] ssize_t w = ::write(answer[1], said.data(), said.size());
            ::_exit(0);
        }
        ::waitpid(first, nullptr, 0);
        ::_exit(0);
    }
    ::close(answer[1]);
    pollfd ready{answer[0], POLLIN, 0};
    std::string said = "no answer";
    if (::poll(&ready, 1, 60'000) == 1) {
        char text[256] = {};
        const ssize_t got = ::read(answer[0], text, sizeof text);
        said = got > 0 ? std::string(text, static_cast<std::size_t>(got)) : "no answer";
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(answer[0]);
    return said;
}

const std::string kFrameStart("\xC7\xFE\xBD\xFA", 4);
const std::string kDamagedOptions = "no options file of any layout";

std::string OlderServerList() {
    SMySQLServer server;
    server.CONNECTION_NAME = "older";
    server.SERVER = "db.example";
    return legacytest::LegacyBytes()
        .U32(0xCABDF9E0)
        .Raw(legacytest::ServerListRecord(0xCABDF9E0, server))
        .Bytes();
}

CTaskItem NightlyTask() {
    CTaskItem task;
    task.TASK_NAME = "nightly";
    task.TASK_TYPE = TaskType::ExecuteScript;
    task.LOG_LIST_FILE = "nightly.log.list";
    return task;
}

// A data folder as a runner killed during a run leaves it: its sub-folders, a task list of one task
// with the run's mark left, an options file that cannot be read and a server list of an older layout.
void LeaveAFolderOfAKilledRunner() {
    for (const char* sub : {"Data", "Logs", "History"})
        std::filesystem::create_directory(DataFolderPath() + sub);
    CTaskItem task = NightlyTask();
    g_TaskServer.AddTask(task);
    ASSERT_EQ(SaveTaskList(TaskListFilePath()), 1);
    g_TaskServer.RemoveAllTasks();
    WriteWholeFile(CRunMarker::PathFor(task), "2031-03-04 10:01:00");
    WriteWholeFile(SystemOptionsFilePath(), kDamagedOptions);
    WriteWholeFile(ServerListFilePath(), OlderServerList());
}

// What a start leaves in the process: none of it reaches the next case or test.
struct StartLeftovers {
    ~StartLeftovers() {
        g_TaskServer.RemoveAllTasks();
        g_ServerList.clear();
        EndSharedTaskListEdit();
        EndSharedSettingsEdit();
        DecideFolderUse(FolderUse::RunsTasks);
        OverrideCommonAppDataFolder({});
    }
};

// Which data folder a case starts on.
enum class FolderKind {
    Own,            // the test's own, which its account alone may write
    AllUsers,       // the folder of all users, which every member of the service's group writes
    OthersMayWrite, // one that every account may write
};

// Makes the data folder of the kind: the folder of all users below base is the data folder for as
// long as allUsersFolder holds it.
void MakeFolderOf(FolderKind kind, const testsupport::TempFolder& base,
                  std::optional<testsupport::ScopedDataFolder>& allUsersFolder) {
    if (kind == FolderKind::AllUsers) {
        OverrideCommonAppDataFolder(base.Folder());
        allUsersFolder.emplace(DataFolderBelow(base.Folder()));
        std::filesystem::create_directories(DataFolderPath());
    }
    if (kind == FolderKind::OthersMayWrite)
        std::filesystem::permissions(DataFolderPath(), std::filesystem::perms::all);
}

// A member of the folder of all users (of the group its members share), as throwaway ids.
constexpr uid_t kMember = 40041;
constexpr gid_t kTeam = 40042;

// Makes the data folder the folder of all users below base (for as long as allUsersFolder holds it),
// of the members' group, and a process of the member, calling itself name, that holds the folder's
// lock; its pid, or -1.
pid_t MembersLockOnTheFolderOfAllUsers(const testsupport::TempFolder& base, const char* name,
                                       std::optional<testsupport::ScopedDataFolder>& allUsersFolder) {
    MakeFolderOf(FolderKind::AllUsers, base, allUsersFolder);
    if (::chown(DataFolderPath().c_str(), 0, kTeam) != 0 || ::chmod(DataFolderPath().c_str(), 02770) != 0)
        return -1;
    return testsupport::FolderFlockInAChild(DataFolderPath(), kMember, kTeam, name);
}

// A start of runner with one task on the folder of all users, whose lock a process of the member,
// calling itself holderName, holds until the case ends (member: its pid, or -1).
struct StartBesideAMembersLock {
    StartBesideAMembersLock(Runner runner, const char* holderName)
        : member(MembersLockOnTheFolderOfAllUsers(allUsersBase, holderName, allUsersFolder)),
          start(InProcessStartOf(runner, oneTask)) {}
    ~StartBesideAMembersLock() {
        if (member > 0) {
            ::kill(member, SIGKILL);
            ::waitpid(member, nullptr, 0);
        }
    }
    StartBesideAMembersLock(const StartBesideAMembersLock&) = delete;
    StartBesideAMembersLock& operator=(const StartBesideAMembersLock&) = delete;

    testsupport::TaskTestEnvironment environment;
    const StartLeftovers leftovers;
    const testsupport::TempFolder allUsersBase;
    std::optional<testsupport::ScopedDataFolder> allUsersFolder;
    const pid_t member;
    const CTaskItem oneTask = NightlyTask();
    SRunnerStart start;
};

} // namespace

TEST(StartRunner, WithoutTheFoldersLockItWritesNothing) {
    struct Case {
        const char* what;
        Runner runner;
        uid_t runningAs;
        const char* holder;     // the runner that holds the lock; none when null
        bool logsAFile = false; // a file stands where the folder "Logs" must be
        StartEnd end;
        std::vector<std::string> heard;
        FolderUse use = FolderUse::RunsTasks; // what the program does with the folder from then on
        FolderKind folder = FolderKind::Own;
        // What the start changes in the folder: the member's program holds the lock while it reads the
        // tasks of all users, and nothing more.
        std::vector<std::string> changes = {};
    } cases[] = {
        {"the desktop program beside dvnsvc",
         Runner::Desktop,
         testsupport::kInProcessRunner,
         "dvnsvc",
         false,
         StartEnd::OnlyShow,
         {"start: only show"},
         FolderUse::ShowsServicesTasks},
        {"the desktop program started as root",
         Runner::Desktop,
         0,
         nullptr,
         false,
         StartEnd::OnlyShow,
         {"start: only show"},
         FolderUse::ShowsAsRoot},
        {"a second desktop program",
         Runner::Desktop,
         testsupport::kInProcessRunner,
         "dorvane",
         false,
         StartEnd::Refused,
         {"refusal: lock held"}},
        {"dvnsvc beside the desktop program",
         Runner::Service,
         testsupport::kInProcessRunner,
         "dorvane",
         false,
         StartEnd::Refused,
         {"refusal: lock held"}},
        {"dorvane-run behind another, stopped while it waits",
         Runner::OneRun,
         testsupport::kInProcessRunner,
         "dorvane-run",
         false,
         StartEnd::Stopped,
         {"wait for dorvane-run"}},
        {"dvnsvc on a folder it cannot use",
         Runner::Service,
         testsupport::kInProcessRunner,
         nullptr,
         true,
         StartEnd::Refused,
         {"refusal: folder not usable"}},
        {"a member's desktop program on the tasks of all users",
         Runner::Desktop,
         testsupport::kInProcessRunner,
         nullptr,
         false,
         StartEnd::Edit,
         {"start: edit"},
         FolderUse::EditsAllUsersTasks,
         FolderKind::AllUsers,
         {"made runner.lock"}},
        {"a member's dvnsvc on the tasks of all users",
         Runner::Service,
         testsupport::kInProcessRunner,
         nullptr,
         false,
         StartEnd::Refused,
         {"refusal: not the service's account"},
         FolderUse::RunsTasks,
         FolderKind::AllUsers},
        {"the desktop program on a folder another account may write",
         Runner::Desktop,
         testsupport::kInProcessRunner,
         nullptr,
         false,
         StartEnd::OnlyShow,
         {"start: only show"},
         FolderUse::ShowsOthersFolder,
         FolderKind::OthersMayWrite},
        {"dvnsvc on a folder another account may write",
         Runner::Service,
         testsupport::kInProcessRunner,
         nullptr,
         false,
         StartEnd::Refused,
         {"refusal: others may write"},
         FolderUse::RunsTasks,
         FolderKind::OthersMayWrite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TaskTestEnvironment environment;
        const StartLeftovers leftovers;
        const testsupport::TempFolder allUsersBase;
        std::optional<testsupport::ScopedDataFolder> allUsersFolder;
        MakeFolderOf(c.folder, allUsersBase, allUsersFolder);
        LeaveAFolderOfAKilledRunner();
        if (c.logsAFile) {
            std::filesystem::remove_all(DataFolderPath() + "Logs");
            WriteWholeFile(DataFolderPath() + "Logs", "");
        }
        platform::RunnerLock other;
        if (c.holder) {
            ASSERT_TRUE(other.Acquire(DataFolderPath(), c.holder));
        }
        const FolderContent before = DataFolderNow();
        const CTaskItem oneTask = NightlyTask();
        SRunnerStart start;
        start.runner = c.runner;
        start.runningAs = c.runningAs;
        start.oneTask = c.runner == Runner::OneRun ? &oneTask : nullptr;
        platform::RunnerLock lock;
        RecordingVoice voice;

        const SStartResult result = StartRunner(start, lock, voice);

        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(CurrentFolderUse(), c.use);
        EXPECT_FALSE(lock.IsHeld());
        EXPECT_EQ(voice.heard, c.heard);
        EXPECT_EQ(Changes(before, DataFolderNow()), c.changes)
            << "the start wrote into a folder it does not hold";
        if (c.end == StartEnd::OnlyShow || c.end == StartEnd::Edit) {
            // Read to be shown, the unread file named, and no copy of it made.
            EXPECT_EQ(g_TaskServer.GetTaskCount(), 1);
            EXPECT_TRUE(result.unread.options.unread);
            EXPECT_EQ(result.unread.options.keptAs, "");
        } else {
            EXPECT_EQ(g_TaskServer.GetTaskCount(), 0) << "read before the lock was had";
        }
    }
}

// A save of the task list of all users holds the folder a moment; a holder that calls itself such a
// saver and holds on is no reason to wait for good: the runner is refused, and told who holds it.
TEST(StartRunner, ASaverOfTheTasksOfAllUsersIsWaitedForOnlyAMoment) {
    class PatientVoice : public RecordingVoice {
    public:
        int WaitForTurn(const platform::RunnerLock::Holder&) override {
            ++waits;
            const timespec pause{0, 50'000'000};
            ::nanosleep(&pause, nullptr);
            return 0;
        }
        int waits = 0;
    };
    testsupport::TaskTestEnvironment environment;
    const StartLeftovers leftovers;
    platform::RunnerLock saver;
    ASSERT_TRUE(saver.Acquire(DataFolderPath(), kSharedListEditorName));
    SRunnerStart start;
    start.runner = Runner::Service;
    start.runningAs = testsupport::kInProcessRunner;
    platform::RunnerLock lock;
    PatientVoice voice;

    const SStartResult result = StartRunner(start, lock, voice);

    EXPECT_EQ(result.end, StartEnd::Refused);
    EXPECT_EQ(result.refusal.kind, SStartRefusal::Kind::LockHeld);
    EXPECT_EQ(result.refusal.holder.name, kSharedListEditorName);
    EXPECT_EQ(result.refusal.holder.pid, ::getpid());
    EXPECT_GT(voice.waits, 1) << "a moment's hold is waited for";
    EXPECT_FALSE(lock.IsHeld());
}

TEST(StartRunner, HoldingTheLockItKeepsAsideConvertsAndClearsBeforeItSays) {
    testsupport::TaskTestEnvironment environment;
    const StartLeftovers leftovers;
    LeaveAFolderOfAKilledRunner();
    const std::string mark = InDataFolder(CRunMarker::PathFor(NightlyTask()));
    const std::string options = InDataFolder(SystemOptionsFilePath());
    const std::string servers = InDataFolder(ServerListFilePath());
    SRunnerStart start;
    start.runner = Runner::Service;
    start.runningAs = testsupport::kInProcessRunner;
    platform::RunnerLock lock;
    RecordingVoice voice;

    const SStartResult result = StartRunner(start, lock, voice);

    ASSERT_EQ(result.end, StartEnd::Run);
    ASSERT_EQ(voice.heard, std::vector<std::string>{"start: run"});
    EXPECT_EQ(voice.lockHolderAtStart, "dvnsvc");
    const FolderContent& said = voice.folderWhenHeard.front();
    // The unread options file: its original kept aside by then, the file itself left as it is.
    EXPECT_TRUE(result.unread.options.unread);
    EXPECT_EQ(result.unread.options.keptAs, SystemOptionsFilePath() + ".bak");
    EXPECT_EQ(said.count(options + ".bak") ? said.at(options + ".bak") : "(missing)", kDamagedOptions);
    EXPECT_EQ(said.at(options), kDamagedOptions);
    // The older server list: rewritten in the current frame, its original kept.
    EXPECT_EQ(said.at(servers).substr(0, 4), kFrameStart);
    EXPECT_EQ(said.count(servers + ".bak") ? said.at(servers + ".bak") : "(missing)", OlderServerList());
    // The interrupted run: its mark gone, and one log file says it, with the options' warning that
    // the keeping aside gave every task before.
    EXPECT_EQ(said.count(mark), 0u) << "the interrupted run was not cleared before the voice spoke";
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 1);
    const CTaskItem task = g_TaskServer.GetTaskCopy(0);
    EXPECT_EQ(testsupport::TaskLogLines(task), std::vector<std::string>{}) << "lines left pending";
    const std::vector<std::string> logged = testsupport::LogTexts(AllTaskLogLines(task));
    EXPECT_EQ(std::count(logged.begin(), logged.end(), UnreadOptionsLine(result.unread.options)), 1);
    EXPECT_EQ(
        std::count_if(logged.begin(), logged.end(),
                      [](const std::string& line) { return line.find("was interrupted") != line.npos; }),
        1);
}

// Every runner refused the lock by a holder that ends before its look at the holder's process (two
// cron lines of one minute: the earlier run ends while the later one looks) takes the lock and
// runs, whether the holder is reaped by then or not: it neither waits nor is refused for a holder
// that has let go.
TEST(StartRunner, AHolderThatEndsWhileLookedAtLetsEveryRunnerRun) {
    const struct Case {
        Runner runner;
        const char* holder; // what the runner would wait for, be refused by or only show beside
        bool reaped;
    } cases[] = {
        {Runner::OneRun, "dorvane-run", true}, {Runner::OneRun, "dorvane-run", false},
        {Runner::Service, "dorvane", true},    {Runner::Service, "dorvane", false},
        {Runner::Desktop, "dvnsvc", true},     {Runner::Desktop, "dvnsvc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RunnerLockName(c.runner)) + " after " + c.holder +
                     (c.reaped ? ", reaped" : ", not reaped yet"));
        testsupport::TaskTestEnvironment environment;
        const StartLeftovers leftovers;
        const pid_t holder = testsupport::RunnerInAChild(DataFolderPath(), c.holder);
        ASSERT_GT(holder, 0);
        const CTaskItem oneTask = NightlyTask();
        SRunnerStart start = InProcessStartOf(c.runner, oneTask);
        platform::RunnerLock lock;
        RecordingVoice voice;
        const testsupport::HolderEndsWhenLookedAt ends(holder, c.reaped);

        const SStartResult result = StartRunner(start, lock, voice);

        EXPECT_TRUE(ends.Ended()) << "the start never looked at the holder";
        EXPECT_EQ(result.end, StartEnd::Run);
        EXPECT_EQ(voice.heard, std::vector<std::string>{"start: run"});
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_EQ(voice.lockHolderAtStart, RunnerLockName(c.runner));
    }
}

// A process of another account that calls itself dvnsvc is not the service: the runner it keeps out
// of the folder of all users is told what the start judged it to be, never that the service holds
// the folder.
TEST(StartRunner, AHolderCallingItselfTheServiceIsSaidAsItIsJudged) {
    for (const Runner runner : {Runner::OneRun, Runner::Desktop}) {
        SCOPED_TRACE(RunnerLockName(runner));
        StartBesideAMembersLock beside(runner, "dvnsvc");
        ASSERT_GT(beside.member, 0);
        platform::RunnerLock lock;
        RecordingVoice voice;

        const SStartResult result = StartRunner(beside.start, lock, voice);

        EXPECT_EQ(result.end, StartEnd::Refused);
        EXPECT_EQ(result.refusal.kind, SStartRefusal::Kind::LockHeld);
        EXPECT_EQ(result.refusal.holder.name, "a program of uid 40041 calling itself dvnsvc");
        EXPECT_EQ(result.refusal.holder.pid, beside.member);
        EXPECT_EQ(result.refusal.holder.account, "uid 40041");
    }
}

// A reader's lock on a data file (another member's program reading it, a backup tool) is no damaged
// file: the start waits for it, and reads the file as it is once it is let go; a file still held
// when the wait is over refuses the start, named with its holder. Neither way is the file taken as
// unreadable, kept aside, or read as default options. So too for a lock taken after the start looked
// for one and before it read the file (a lock flipped on and off): the read that finds the file held
// waits for it again within the same wait, or refuses the start as held.
TEST(StartRunner, ADataFileAnotherProgramHoldsIsWaitedForAndNamedWithItsHolder) {
    class HeldFileVoice : public RecordingVoice {
    public:
        void SayWaitForFile(const SHeldDataFile& held) override {
            waitedFor.push_back(std::filesystem::path(held.path).filename().string());
            holderPid = held.holder.pid;
            if (letGo && reader >= 0) {
                ::close(reader);
                reader = -1;
            }
        }
        int reader = -1;
        bool letGo = false;
        std::vector<std::string> waitedFor;
        pid_t holderPid = 0;
    };
    // Takes a reader's lock on the file as another program does; -1 when it cannot.
    const auto holdFile = [](const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_SH) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    };
    enum class Taken { BeforeTheLook, BetweenTheLookAndTheRead };
    const struct {
        const char* file;
        Taken taken;
        bool letGo;
    } cases[] = {
        {"tasks_pro.tsk", Taken::BeforeTheLook, true},
        {"opt_pro.dll", Taken::BeforeTheLook, true},
        {"myserver.dll", Taken::BeforeTheLook, true},
        {"tasks_pro.tsk", Taken::BeforeTheLook, false},
        {"opt_pro.dll", Taken::BeforeTheLook, false},
        {"myserver.dll", Taken::BeforeTheLook, false},
        {"tasks_pro.tsk", Taken::BetweenTheLookAndTheRead, true},
        {"opt_pro.dll", Taken::BetweenTheLookAndTheRead, true},
        {"myserver.dll", Taken::BetweenTheLookAndTheRead, true},
        {"tasks_pro.tsk", Taken::BetweenTheLookAndTheRead, false},
        {"opt_pro.dll", Taken::BetweenTheLookAndTheRead, false},
        {"myserver.dll", Taken::BetweenTheLookAndTheRead, false},
    };
    for (const auto& c : cases) {
        const bool between = c.taken == Taken::BetweenTheLookAndTheRead;
        SCOPED_TRACE(std::string(c.file) + (between ? ", taken after the look" : ", taken before the look") +
                     (c.letGo ? ", let go" : ", held on"));
        testsupport::TaskTestEnvironment environment;
        const StartLeftovers leftovers;
        ASSERT_TRUE(WriteTaskListItems(TaskListFilePath(), {NightlyTask()}));
        SSystemOptions options;
        options.BACKUP_FOLDER = "/srv/nightly/";
        ASSERT_EQ(WriteSystemOptionsFile(SystemOptionsFilePath(), options), 1);
        g_ServerList.push_back(SMySQLServer{});
        g_ServerList.back().CONNECTION_NAME = "main";
        ASSERT_EQ(SaveServerList(), 1);
        g_ServerList.clear();
        SetSystemOptions(SSystemOptions{});

        const std::string path = DataFolderPath() + c.file;
        HeldFileVoice voice;
        voice.letGo = c.letGo;
        int reads = 0;
        if (between) {
            // The first read of the start finds the file held; the look before it found nothing.
            SetBeforeDataFilesReadHook([&] {
                if (++reads == 1)
                    voice.reader = holdFile(path);
            });
        } else {
            voice.reader = holdFile(path);
            ASSERT_GE(voice.reader, 0);
        }
        SRunnerStart start;
        start.runner = Runner::Service;
        start.runningAs = testsupport::kInProcessRunner;
        // Long enough for the voice to let go; a file held on is refused when it is over (at once for
        // a lock taken after the look: the read that finds it held ends the wait).
        start.heldFileWait = c.letGo
                                 ? std::chrono::seconds(60)
                                 : (between ? std::chrono::milliseconds(0) : std::chrono::milliseconds(100));
        platform::RunnerLock lock;

        const SStartResult result = StartRunner(start, lock, voice);
        SetBeforeDataFilesReadHook({});
        if (voice.reader >= 0)
            ::close(voice.reader);

        if (between) {
            EXPECT_GE(reads, 1) << "the lock was taken between the look and the read";
        }
        const std::vector<std::string> waitSaid =
            between && !c.letGo ? std::vector<std::string>{} : std::vector<std::string>{c.file};
        EXPECT_EQ(voice.waitedFor, waitSaid) << "the wait is said once";
        if (!waitSaid.empty()) {
            EXPECT_EQ(voice.holderPid, ::getpid());
        }
        EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
        if (c.letGo) {
            EXPECT_EQ(result.end, StartEnd::Run);
            EXPECT_FALSE(result.unread.taskList.unread || result.unread.options.unread ||
                         result.unread.servers.unread);
            EXPECT_FALSE(IsUnreadDataFile(path));
            EXPECT_EQ(g_TaskServer.GetTaskCount(), 1);
            EXPECT_EQ(GetSystemOptions().BACKUP_FOLDER, "/srv/nightly/");
            EXPECT_EQ(g_ServerList.size(), 1u);
            if (between) {
                EXPECT_EQ(reads, 2) << "the files are read again once the file is let go";
            }
        } else {
            EXPECT_EQ(result.end, StartEnd::Refused);
            EXPECT_EQ(voice.heard, std::vector<std::string>{"refusal: file held"});
            EXPECT_EQ(result.refusal.kind, SStartRefusal::Kind::FileHeld);
            EXPECT_EQ(result.refusal.path, path);
            EXPECT_EQ(result.refusal.holder.pid, ::getpid());
            EXPECT_FALSE(lock.IsHeld());
            EXPECT_FALSE(result.unread.taskList.unread || result.unread.options.unread ||
                         result.unread.servers.unread);
            if (!between) {
                EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
            }
        }
    }
}

// A runner in a pid namespace of its own (a container's, a sandbox's) sees neither a process of the
// system outside that holds the lock of the folder of all users nor, in /proc/locks, its lock: it is
// refused by a holder it cannot see, rather than taking the lock again for ever.
TEST(StartRunner, AHolderTheRunnerCannotSeeKeepsItOut) {
    for (const Runner runner : {Runner::OneRun, Runner::Desktop}) {
        SCOPED_TRACE(RunnerLockName(runner));
        StartBesideAMembersLock beside(runner, "dorvane-run");
        ASSERT_GT(beside.member, 0);

        const std::string said = StartInAPidNamespaceOfItsOwn(beside.start);

        EXPECT_EQ(said, "refused: a program this runner cannot see (of another pid namespace)");
    }
}

namespace {

// A voice that is told of a stop (SIGTERM) from the stop-th time it is asked on, and counts the asks.
class StoppingVoice : public RecordingVoice {
public:
    explicit StoppingVoice(int stop) : m_stop(stop) {}
    bool StopAsked() override { return ++asks >= m_stop; }
    int asks = 0;

private:
    int m_stop;
};

} // namespace

// A stop asked while the start reads a large task list ends the read there: the reader asks between
// the file's stages and between its tasks and asks no more once told, the start ends Stopped with no
// task, without the lock, and nothing in the data folder is judged unreadable, kept aside, converted
// or cleared.
TEST(StartRunner, AStopAskedWhileTheFilesAreReadEndsTheReadingThere) {
    constexpr int kTasks = 200;
    // The asks before the tasks (the options, the server list, the task list's bytes and parse) are
    // a few; a stop from one of them, and from one among the tasks.
    for (const int stop : {1, 40}) {
        SCOPED_TRACE("stop at ask " + std::to_string(stop));
        testsupport::TaskTestEnvironment environment;
        const StartLeftovers leftovers;
        for (const char* sub : {"Data", "Logs", "History"})
            std::filesystem::create_directory(DataFolderPath() + sub);
        for (int i = 0; i < kTasks; ++i) {
            CTaskItem task = NightlyTask();
            task.TASK_NAME = "task " + std::to_string(i);
            task.LOG_LIST_FILE = "task " + std::to_string(i) + ".log.list";
            g_TaskServer.AddTask(task);
        }
        ASSERT_EQ(SaveTaskList(TaskListFilePath()), 1);
        g_TaskServer.RemoveAllTasks();
        const FolderContent before = DataFolderNow();
        SRunnerStart start;
        start.runner = Runner::Service;
        start.runningAs = testsupport::kInProcessRunner;
        platform::RunnerLock lock;
        StoppingVoice voice(stop);

        const SStartResult result = StartRunner(start, lock, voice);

        EXPECT_EQ(result.end, StartEnd::Stopped);
        EXPECT_TRUE(voice.heard.empty());
        EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
        EXPECT_EQ(platform::RunnerLock::CurrentHolder(DataFolderPath()).name, "");
        // Once told, each stage gives up at its next ask: the rest of the tasks are not read.
        EXPECT_LT(voice.asks, stop + 6) << "of " << kTasks << " tasks";
        // The lock's file alone, emptied as every runner leaves it.
        EXPECT_EQ(Changes(before, DataFolderNow()), std::vector<std::string>{"made runner.lock"});
        EXPECT_EQ(ReadWholeFile(DataFolderPath() + "runner.lock"), "");
        EXPECT_FALSE(IsUnreadDataFile(TaskListFilePath()));
    }
}
