#include "engine/RunnerStart.h"

#include "engine/CTaskServer.h"
#include "engine/ClearInterruptedRuns.h"
#include "engine/RefusedLinks.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "legacy/LoadDataFiles.h"
#include "legacy/RewriteInCurrentFormat.h"
#include "model/AllUsersDataFolder.h"
#include "model/AppFolders.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/DataFolderMend.h"
#include "model/DefaultBackupFolder.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "model/SharedSettingsEdit.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "model/UnwrittenDataFolder.h"
#include "platform/DropRights.h"
#include "platform/FolderBelow.h"
#include "platform/FolderWriters.h"
#include "platform/ServiceAccount.h"
#include "platform/TrustedPath.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SStartResult Refused(SStartRefusal::Kind kind, int error = 0) {
    SStartResult result;
    result.refusal.kind = kind;
    result.refusal.error = error;
    return result;
}

// Step 2: the user and group the runner works as, named.
std::string AccountInUse() {
    const passwd* user = ::getpwuid(::geteuid());
    return (user ? std::string(user->pw_name) + " " : std::string()) + "(uid " + std::to_string(::geteuid()) +
           ", gid " + std::to_string(::getegid()) + ")";
}

// "ann (uid 1000)": the user the start decides by.
std::string UserOf(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    const bool named = ::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found;
    return (named ? std::string(found->pw_name) + " " : std::string()) + "(uid " + std::to_string(uid) + ")";
}

// True when uid is the service's account.
bool IsServiceAccount(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    return ::getpwnam_r(platform::kServiceAccountName, &entry, buffer, sizeof buffer, &found) == 0 && found &&
           found->pw_uid == uid;
}

// True when the system has the service's group, the one the folder of all users is shared with.
bool ServiceGroupExists() {
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    return ::getgrnam_r(platform::kServiceAccountName, &entry, buffer, sizeof buffer, &found) == 0 && found;
}

// The folder one level up ("./" above a bare name); empty above "/" and "./".
std::string FolderAbove(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder == "/" || folder == "." || folder.empty())
        return {};
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string("./") : folder.substr(0, slash + 1);
}

// The deepest level of the folder that exists (its path in level), reached without following a link
// another account could have planted (platform/TrustedPath.h); nothing is made. -1 with errno
// otherwise, refusedLink set for such a link.
int OpenDeepestLevel(const std::string& folder, std::string& level, std::string& refusedLink) {
    for (level = folder; !level.empty(); level = FolderAbove(level)) {
        const int opened = platform::OpenTrustedFolder(level, refusedLink);
        if (opened >= 0 || errno != ENOENT)
            return opened;
    }
    errno = ENOENT;
    return -1;
}

// Step 2 for a runner that is not root: who besides its account may write the data folder, or move
// or replace it or a level above it, judged as root's service judges a folder (its writers, and
// every level the path goes through), and who that is in words. A folder that cannot be opened, and
// one that its owner alone may write, are said by step 3 when the runner cannot use them.
struct SOtherWriters {
    OtherWriters others = OtherWriters::None;
    std::string words;
};

SOtherWriters OtherWritersOf(const std::string& folder) {
    SOtherWriters found;
    if (IsAllUsersDataFolder(folder)) {
        found.others = OtherWriters::AllUsers;
        return found;
    }
    const platform::FolderHandle opened(OpenUnmovableFolderOrProblem(folder, found.words));
    platform::FolderWriters writers;
    if (found.words.empty() && opened.IsOpen() && platform::ReadFolderWriters(opened.Fd(), writers)) {
        // A folder the runner's account alone may write holds what the account's tasks read.
        const std::optional<platform::Account> service = platform::ServiceAccountOfSystem();
        if (platform::IsAccountsOwnFolder(writers, ::geteuid(), service) ||
            (writers.OwnerAlone() && writers.owner == ::geteuid()))
            found.words =
                platform::EntryNotTheAccountsWords(opened.Fd(), folder, writers, ::geteuid(), service);
        else if (!writers.OwnerAlone())
            found.words = folder + " " + platform::FolderWritersWords(writers);
    }
    found.others = found.words.empty() ? OtherWriters::None : OtherWriters::Some;
    return found;
}

// Why the account taken may not go on with the level judged (its path and attributes): every file
// of the folder is opened by its path from now on, so that path must reach the folder judged, and no
// account but root and the one taken may move or replace it or a level above it, now or later
// (engine/RefusedLinks.h MovableLevelProblem). "" when it may.
std::string JudgedLevelProblem(const std::string& level, const struct stat& judged) {
    struct stat reached {};
    if (std::string problem = MovableLevelProblem(level, &reached); !problem.empty())
        return problem;
    if (reached.st_dev != judged.st_dev || reached.st_ino != judged.st_ino)
        return level + " was replaced while it was looked at";
    return "";
}

// Step 1 for dvnsvc started as root: the account the data folder decides, for good (as the folder
// stands: its deepest level that exists, nothing made as root); then, as that account, the level
// judged is made sure to be the one its path reaches and one no other account may move, and the
// missing levels are made, so that none is left that it cannot use. False, with the refusal's
// problem, when the folder lends no account, root's rights cannot be given up, the level judged may
// be moved by another account or the folder cannot be made.
bool TakeAccountForFolder(RunnerVoice& voice, std::string& problem) {
    std::string level, refusedLink;
    const platform::FolderHandle deepest(OpenDeepestLevel(g_strDataFolder, level, refusedLink));
    platform::FolderWriters writers;
    struct stat judged {};
    if (!deepest.IsOpen() || !platform::ReadFolderWriters(deepest.Fd(), writers) ||
        ::fstat(deepest.Fd(), &judged) != 0) {
        problem = !refusedLink.empty()
                      ? RefusedLinkLine(refusedLink)
                      : "the data folder " + g_strDataFolder + " cannot be made: " + std::strerror(errno);
        return false;
    }
    const bool allUsers = IsAllUsersDataFolder(g_strDataFolder);
    const platform::RunnerAccount taken = platform::AccountForRoot(g_strDataFolder, writers, allUsers);
    if (!taken.refusal.empty()) {
        problem = "the data folder " + g_strDataFolder + " is refused: " + taken.refusal + ".";
        return false;
    }
    // What the folder holds (none when it is still to be made) is judged as the folder was: the
    // tasks run with the rights of the account taken.
    if (const std::string held =
            level == g_strDataFolder && !allUsers
                ? platform::EntryNotTheAccountsWords(deepest.Fd(), level, writers, taken.account.uid,
                                                     platform::ServiceAccountOfSystem())
                : std::string();
        !held.empty()) {
        problem = "the data folder " + g_strDataFolder + " is refused: it would run as " + taken.description +
                  ", but " + held + ", so no task of it runs. " + kOwnFolderMend;
        return false;
    }
    if (!platform::DropRightsTo(taken.account)) {
        problem = "root's rights could not be given up for " + taken.description + ": " +
                  std::strerror(errno) + "; no task runs as root";
        return false;
    }
    if (const std::string moved = JudgedLevelProblem(level, judged); !moved.empty()) {
        problem = "the data folder " + g_strDataFolder + " is refused: " + moved + ".";
        return false;
    }
    voice.SayAccount(taken.description);
    const platform::FolderHandle made(platform::OpenTrustedFolder(g_strDataFolder, refusedLink, true));
    if (!made.IsOpen()) {
        problem = !refusedLink.empty() ? RefusedLinkLine(refusedLink)
                                       : "the data folder " + g_strDataFolder + " cannot be made by " +
                                             taken.description + ": " + std::strerror(errno) + ".";
        if (refusedLink.empty() && allUsers)
            problem += " " + AllUsersFolderAdvice(PrepareDataFolderCommands(GetCommonAppDataFolder(),
                                                                            platform::kServiceAccountName),
                                                  ServiceGroupExists());
        return false;
    }
    return true;
}

// Why this account cannot open the entry (the errno of trying).
int ReasonOf(const std::string& path) {
    const bool folder = !path.empty() && path.back() == '/';
    return ::access(path.c_str(), folder ? R_OK | W_OK | X_OK : R_OK | W_OK) == 0 ? EACCES : errno;
}

// The name a holder is judged by: one that calls itself the service but runs as another account is
// not the service (any process may call itself anything).
std::string JudgedName(const platform::RunnerLock::Holder& holder) {
    const std::string service = RunnerLockName(Runner::Service);
    return holder.name != service || platform::RunnerLock::IsRunnerOfThisFolder(holder, service)
               ? holder.name
               : "a program of " + holder.account + " calling itself " + service;
}

// A save of the task list of all users holds the folder a moment; a holder that calls itself such a
// saver for longer than kEditorHoldMost is judged as any other program.
class EditorHoldWatch {
public:
    bool Outlasted(const platform::RunnerLock::Holder& holder) {
        if (holder.name != kSharedListEditorName) {
            m_since.reset();
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!m_since)
            m_since = now;
        return now - *m_since > kEditorHoldMost;
    }

private:
    static constexpr std::chrono::seconds kEditorHoldMost{10};
    std::optional<std::chrono::steady_clock::time_point> m_since;
};

// Step 3: the lock, or what the runner does instead. Run when held; OnlyShow, Refused or Stopped
// otherwise.
SStartResult TakeLock(const SRunnerStart& start, bool onlyShow, const char* name, platform::RunnerLock& lock,
                      RunnerVoice& voice) {
    SStartResult result;
    if (onlyShow) {
        result.end = StartEnd::OnlyShow;
        return result;
    }
    EditorHoldWatch editorHold;
    // A holder that let go between the refusal and the look leaves no name: the lock is tried again.
    int releasedMeanwhile = 0;
    while (!lock.Acquire(g_strDataFolder, name)) {
        if (lock.FailureReason() != 0)
            return Refused(SStartRefusal::Kind::LockNotMade, lock.FailureReason());
        const platform::RunnerLock::Holder holder = platform::RunnerLock::CurrentHolder(g_strDataFolder);
        if (holder.name.empty() && ++releasedMeanwhile < 10)
            continue;
        switch (editorHold.Outlasted(holder) ? HeldLock::Refuse
                                             : WhenLockHeld(start.runner, JudgedName(holder))) {
        case HeldLock::OnlyShow:
            result.end = StartEnd::OnlyShow;
            return result;
        case HeldLock::Wait:
            if (const int signal = voice.WaitForTurn(holder); signal != 0) {
                result.end = signal > 0 ? StartEnd::Stopped : StartEnd::Refused;
                result.stopSignal = signal > 0 ? signal : 0;
                result.refusal.holder = holder;
                return result;
            }
            break;
        case HeldLock::Refuse:
            result = Refused(SStartRefusal::Kind::LockHeld);
            result.refusal.holder = holder;
            return result;
        }
    }
    result.end = StartEnd::Run;
    return result;
}

// Step 4 for the folder's runners: the options, the server list and the task list. What was read,
// for the conversion.
struct SFilesRead {
    bool options = false;
    bool servers = false;
    bool taskList = false;
};

SFilesRead ReadDataFiles() {
    SFilesRead read;
    read.options = LoadSystemOptions() == 1;
    g_SystemOptions.BACKUP_FOLDER = BackupFolderOption(g_SystemOptions.BACKUP_FOLDER, g_strDataFolder);
    read.servers = LoadServerList() == 1;
    std::uint32_t signature = 0;
    read.taskList = LoadTaskList(TaskListFilePath(), signature) == 1 && g_TaskServer.GetTaskCount() > 0;
    return read;
}

// Step 4 for dorvane-run: its task, and its log list as it stands before the start.
void ReadOneTask(const CTaskItem& given, SStartResult& result) {
    CTaskItem task = given;
    result.logsBefore = ReadTaskLogList(task);
    g_TaskServer.AddTask(task);
}

// Step 5: the originals of the files not read, kept aside now; the options' warning in every task.
SUnreadDataFiles KeepUnreadFilesAside() {
    SUnreadDataFiles unread;
    unread.taskList = KeepUnreadFileAsideNow(TaskListFilePath());
    unread.options = KeepUnreadFileAsideNow(SystemOptionsFilePath());
    unread.servers = KeepUnreadFileAsideNow(ServerListFilePath());
    if (unread.options.unread) {
        const std::string line = UnreadOptionsLine(unread.options);
        for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
            g_TaskServer.GetTask(i)->AddLog(LogType::Warning, line);
    }
    return unread;
}

// What the start of a runner that only shows the tasks says of the files it could not read: their
// notes, no copies.
SUnreadDataFiles UnreadFilesAsTheyAre() {
    SUnreadDataFiles unread;
    unread.taskList.unread = IsUnreadDataFile(TaskListFilePath());
    unread.options.unread = IsUnreadDataFile(SystemOptionsFilePath());
    unread.servers.unread = IsUnreadDataFile(ServerListFilePath());
    return unread;
}

// Step 6.
void ConvertOlderFiles(const SFilesRead& read) {
    ConvertSystemOptionsFile(read.options);
    RewriteInCurrentFormat(ServerListFilePath(), read.servers, SaveServerList);
    RewriteInCurrentFormat(TaskListFilePath(), read.taskList,
                           [] { return SaveTaskList(TaskListFilePath()); });
}

} // namespace

const char* RunnerLockName(Runner runner) {
    switch (runner) {
    case Runner::Desktop:
        return "dorvane";
    case Runner::Service:
        return "dvnsvc";
    case Runner::OneRun:
        break;
    }
    return "dorvane-run";
}

HeldLock WhenLockHeld(Runner runner, const std::string& holder) {
    if (holder == kSharedListEditorName)
        return HeldLock::Wait;
    switch (runner) {
    case Runner::Desktop:
        return holder == RunnerLockName(Runner::Service) ? HeldLock::OnlyShow : HeldLock::Refuse;
    case Runner::Service:
        return HeldLock::Refuse;
    case Runner::OneRun:
        break;
    }
    // Another dorvane-run ends soon; the desktop program and dvnsvc hold the folder until they stop.
    // A holder that has not written its name yet ("?"), or a lock just released (""), is looked at
    // again.
    return holder == RunnerLockName(Runner::OneRun) || holder == "?" || holder.empty() ? HeldLock::Wait
                                                                                       : HeldLock::Refuse;
}

AsRoot WhenRoot(Runner runner) {
    switch (runner) {
    case Runner::Desktop:
        return AsRoot::OnlyShow;
    case Runner::Service:
        return AsRoot::TakeServiceAccount;
    case Runner::OneRun:
        break;
    }
    return AsRoot::KeepRights;
}

AllUsersTasks WhenAllUsersFolder(Runner runner, bool serviceAccount) {
    switch (runner) {
    case Runner::Desktop:
        return AllUsersTasks::Edit;
    case Runner::Service:
        return serviceAccount ? AllUsersTasks::Run : AllUsersTasks::Refuse;
    case Runner::OneRun:
        break;
    }
    return AllUsersTasks::Run;
}

FolderTasks WhenOthersMayWrite(Runner runner, bool serviceAccount, OtherWriters others) {
    switch (others) {
    case OtherWriters::None:
        return FolderTasks::Run;
    case OtherWriters::AllUsers:
        switch (WhenAllUsersFolder(runner, serviceAccount)) {
        case AllUsersTasks::Run:
            return FolderTasks::Run;
        case AllUsersTasks::Edit:
            return FolderTasks::Edit;
        case AllUsersTasks::Refuse:
            return FolderTasks::Refuse;
        }
        break;
    case OtherWriters::Some:
        break;
    }
    switch (runner) {
    case Runner::Desktop:
        return FolderTasks::OnlyShow;
    case Runner::Service:
        return FolderTasks::Refuse;
    case Runner::OneRun:
        break;
    }
    return FolderTasks::Run;
}

void RunnerVoice::SayAccount(const std::string&) {}

int RunnerVoice::WaitForTurn(const platform::RunnerLock::Holder&) {
    return -1;
}

std::string UnreadOptionsLine(const SUnreadFileKept& kept) {
    return "Failed to read the options file " + SystemOptionsFilePath() +
           "! The default options are used, so no failure notice is sent. " +
           (kept.keptAs.empty() ? std::string("No copy of the file could be kept, so it is not written over.")
                                : "The file is kept as " + kept.keptAs + ".");
}

SStartResult StartRunner(const SRunnerStart& start, platform::RunnerLock& lock, RunnerVoice& voice) {
    SStartResult result;
    const AsRoot asRoot = start.runningAs == 0 ? WhenRoot(start.runner) : AsRoot::KeepRights;
    if (asRoot == AsRoot::TakeServiceAccount) {
        if (std::string problem; !TakeAccountForFolder(voice, problem)) {
            result = Refused(SStartRefusal::Kind::RightsNotSettled);
            result.refusal.problem = problem;
            voice.SayRefusal(result.refusal);
            return result;
        }
    }
    // Root only shows the tasks of a folder the service's account runs: nothing there becomes root's.
    LeaveDataFolderUnwritten(asRoot == AsRoot::OnlyShow ? g_strDataFolder : std::string());
    EndSharedTaskListEdit();
    EndSharedSettingsEdit();
    // Root's service judged the folder when it took its account; root's desktop program only shows.
    const SOtherWriters others =
        asRoot == AsRoot::KeepRights ? OtherWritersOf(g_strDataFolder) : SOtherWriters{};
    const FolderTasks tasks =
        WhenOthersMayWrite(start.runner, IsServiceAccount(start.runningAs), others.others);
    // Nor does anything become this account's in a folder whose tasks it only shows because another
    // account may write them.
    if (tasks == FolderTasks::OnlyShow)
        LeaveDataFolderUnwritten(g_strDataFolder, UnwrittenBecause::OthersMayWrite);
    if (tasks == FolderTasks::Refuse) {
        result = Refused(others.others == OtherWriters::AllUsers ? SStartRefusal::Kind::NotServiceAccount
                                                                 : SStartRefusal::Kind::OthersMayWrite);
        result.refusal.account = UserOf(start.runningAs);
        result.refusal.problem = others.words;
        voice.SayRefusal(result.refusal);
        return result;
    }
    const bool onlyShow = start.serviceRuns || asRoot == AsRoot::OnlyShow || tasks == FolderTasks::OnlyShow;
    const bool edits = tasks == FolderTasks::Edit && !onlyShow;
    if (!onlyShow) {
        if (const DataFolderAccess access = CheckDataFolder(g_strDataFolder); !access.usable) {
            result = Refused(SStartRefusal::Kind::FolderNotUsable, ReasonOf(access.blockedPath));
            result.refusal.path = access.blockedPath;
            result.refusal.account = AccountInUse();
            // Only the folder of all users is shared with a group by an administrator's commands,
            // which name it by its own absolute path, whatever path the runner was given.
            if (IsAllUsersDataFolder(g_strDataFolder)) {
                const std::string allUsersFolder = DataFolderBelow(GetCommonAppDataFolder());
                const std::string inside = IsInsideDataFolder(g_strDataFolder, access.blockedPath)
                                               ? access.blockedPath.substr(g_strDataFolder.size())
                                               : std::string();
                result.refusal.mend =
                    AllUsersFolderAdvice(MendDataFolderCommands(allUsersFolder, allUsersFolder + inside,
                                                                platform::kServiceAccountName),
                                         ServiceGroupExists());
            }
            voice.SayRefusal(result.refusal);
            return result;
        }
        for (const char* sub : kDataFolderSubFolders)
            CreateDataSubFolder(sub);
    }
    result =
        TakeLock(start, onlyShow, edits ? kSharedListEditorName : RunnerLockName(start.runner), lock, voice);
    result.shownAsRoot = asRoot == AsRoot::OnlyShow;
    if (tasks == FolderTasks::OnlyShow && result.end == StartEnd::OnlyShow)
        result.othersMayWrite = others.words;
    if (result.end == StartEnd::Refused)
        voice.SayRefusal(result.refusal);
    if (result.end != StartEnd::Run && result.end != StartEnd::OnlyShow)
        return result;
    // The tasks of all users are read under the lock, and edited without it.
    if (edits && result.end == StartEnd::Run)
        result.end = StartEnd::Edit;

    // A member's options and saved connections of the folder of all users, while the service runs
    // its tasks too: the files as they are before memory takes them.
    const bool settingsEdited = tasks == FolderTasks::Edit && !start.oneTask;
    const SharedSettingsFiles settingsRead =
        settingsEdited ? ReadSharedSettingsFiles() : SharedSettingsFiles{};
    if (start.oneTask) {
        ReadOneTask(*start.oneTask, result);
    } else {
        const SFilesRead read = ReadDataFiles();
        if (result.end == StartEnd::Run) {
            result.unread = KeepUnreadFilesAside();
            ConvertOlderFiles(read);
        } else {
            result.unread = UnreadFilesAsTheyAre();
        }
    }
    if (settingsEdited)
        BeginSharedSettingsEdit(settingsRead);
    if (result.end == StartEnd::Edit) {
        BeginSharedTaskListEdit(ReadTaskListFileNow());
        lock.Release();
    }
    if (result.end == StartEnd::Run)
        ClearInterruptedRuns();
    voice.SayStart(result);
    return result;
}
