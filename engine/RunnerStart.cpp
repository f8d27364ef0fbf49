#include "engine/RunnerStart.h"

#include "engine/CTaskServer.h"
#include "engine/ClearInterruptedRuns.h"
#include "engine/FolderOtherWriters.h"
#include "engine/RootTakesAccount.h"
#include "engine/SharedTaskListEdit.h"
#include "model/AllUsersDataFolder.h"
#include "model/AppFolders.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/DataFolderMend.h"
#include "model/DataFolderUse.h"
#include "model/ReadStop.h"
#include "model/SharedFileSave.h"
#include "model/SharedSettingsEdit.h"
#include "platform/ServiceAccount.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <unistd.h>

namespace {

SStartResult Refused(SStartRefusal::Kind kind, int error = 0) {
    SStartResult result;
    result.refusal.kind = kind;
    result.refusal.error = error;
    return result;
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
// saver for longer (MemberSaveOutlasted) is judged as any other program.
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
        return MemberSaveOutlasted(now - *m_since);
    }

private:
    std::optional<std::chrono::steady_clock::time_point> m_since;
};

// The folder's check: a refusal (FolderNotUsable) when the runner's account cannot use the folder,
// with the commands that mend the folder of all users; else the sub-folders are made.
std::optional<SStartRefusal> CheckFolder() {
    if (const DataFolderAccess access = CheckDataFolder(DataFolderPath()); !access.usable) {
        SStartRefusal refusal;
        refusal.kind = SStartRefusal::Kind::FolderNotUsable;
        refusal.error = ReasonOf(access.blockedPath);
        refusal.path = access.blockedPath;
        refusal.account = platform::ProcessAccountWords();
        // Only the folder of all users is shared with a group by an administrator's commands,
        // which name it by its own absolute path, whatever path the runner was given.
        if (IsAllUsersDataFolder(DataFolderPath())) {
            const std::string allUsersFolder = DataFolderBelow(GetCommonAppDataFolder());
            const std::string inside = IsInsideDataFolder(DataFolderPath(), access.blockedPath)
                                           ? access.blockedPath.substr(DataFolderPath().size())
                                           : std::string();
            refusal.mend =
                AllUsersFolderAdvice(MendDataFolderCommands(allUsersFolder, allUsersFolder + inside,
                                                            platform::kServiceAccountName),
                                     platform::ServiceGroupExists());
        }
        return refusal;
    }
    for (const char* sub : kDataFolderSubFolders)
        CreateDataSubFolder(sub);
    return std::nullopt;
}

// How often in a row the lock may keep the runner out while a look finds nobody holding it (each time
// its holder let go meanwhile, as a runner that just ended does) before its holder is one the runner
// cannot see; and that holder's name.
constexpr int kUnseenHoldsMost = 20;
constexpr const char* kUnseenHolderName = "a program this runner cannot see (of another pid namespace)";

// The lock, or what the runner does instead. Run when held; OnlyShow, Refused or Stopped
// otherwise.
SStartResult TakeLock(const SRunnerStart& start, bool onlyShow, const char* name, platform::RunnerLock& lock,
                      RunnerVoice& voice) {
    SStartResult result;
    if (onlyShow) {
        result.end = StartEnd::OnlyShow;
        return result;
    }
    EditorHoldWatch editorHold;
    int unseenHolds = 0;
    while (!lock.Acquire(DataFolderPath(), name)) {
        if (lock.FailureReason() != 0)
            return Refused(SStartRefusal::Kind::LockNotMade, lock.FailureReason());
        // A holder that let go after the refusal, before or while it was looked at, leaves no name
        // (platform/RunnerLock.h): the lock is taken again. Only a holder that still holds is judged;
        // but a lock that keeps the runner out time after time while no look finds its holder (a
        // process of a pid namespace this runner's /proc does not show) is held by one it cannot see.
        platform::RunnerLock::Holder holder = platform::RunnerLock::CurrentHolder(DataFolderPath());
        if (!holder.name.empty())
            unseenHolds = 0;
        else if (++unseenHolds < kUnseenHoldsMost)
            continue;
        else
            holder.name = kUnseenHolderName;
        // Judged, and said, by what it is: a process of another account calling itself the service is
        // not the service.
        holder.name = JudgedName(holder);
        switch (editorHold.Outlasted(holder) ? HeldLock::Refuse : WhenLockHeld(start.runner, holder.name)) {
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

// The folder's use, before anything is read (model/DataFolderUse.h). Root only shows the tasks of a
// folder the service's account runs: nothing there becomes root's. Nor does anything become this
// account's in a folder whose tasks it only shows because another account may write them.
void DecideUseBeforeReading(AsRoot asRoot, FolderTasks tasks, const SOtherWriters& others) {
    EndSharedTaskListEdit();
    EndSharedSettingsEdit();
    if (asRoot == AsRoot::OnlyShow)
        DecideFolderUse(FolderUse::ShowsAsRoot);
    else if (tasks == FolderTasks::OnlyShow)
        DecideFolderUse(FolderUse::ShowsOthersFolder, others.words);
    else
        DecideFolderUse(FolderUse::RunsTasks);
}

// dvnsvc's refusal of a folder it may not run: the tasks of all users as another account than the
// service's, or a folder another account may write (who may, in words).
SStartResult RefusedForOtherWriters(const SRunnerStart& start, const SOtherWriters& others) {
    SStartResult result =
        Refused(others.others == OtherWriters::AllUsers ? SStartRefusal::Kind::NotServiceAccount
                                                        : SStartRefusal::Kind::OthersMayWrite);
    // The user the start decides by, with the process's group.
    result.refusal.account = platform::AccountWords({start.runningAs, ::getegid()});
    result.refusal.problem = others.words;
    return result;
}

// The data files another program holds open, looked at again until none is held or the wait is
// over (until); the one still held then. The wait is said once in a start (told).
std::optional<SHeldDataFile> WaitForHeldFiles(std::chrono::steady_clock::time_point until, bool& told,
                                              RunnerVoice& voice) {
    for (;;) {
        std::optional<SHeldDataFile> held = HeldDataFile();
        if (!held || std::chrono::steady_clock::now() >= until)
            return held;
        if (!told)
            voice.SayWaitForFile(*held);
        told = true;
        // A lock tells nobody when it is released: looked at again every twentieth of a second.
        const timespec pause{0, 50'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

// The files held and the files read into memory and g_TaskServer: a file another program holds is
// waited for, a moment at most (heldFileWait), and so is one it took between the look and the read
// (the read could not open it): that file is no unreadable one, and the files are read again once it
// is let go. The file still held when the wait is over; none when the files were read. A member's
// options and saved connections of the folder of all users, while the service runs its tasks too,
// are taken as the files are before memory takes them.
std::optional<SHeldDataFile> ReadWhenNoneHeld(const SRunnerStart& start, FolderTasks tasks,
                                              RunnerVoice& voice, SFilesRead& read) {
    const auto until = std::chrono::steady_clock::now() + start.heldFileWait;
    bool told = false;
    const bool settingsEdited = tasks == FolderTasks::Edit;
    for (;;) {
        if (std::optional<SHeldDataFile> held = WaitForHeldFiles(until, told, voice))
            return held;
        RunBeforeDataFilesReadHook();
        // The files as they are, found held there too, or as memory takes them.
        const SharedSettingsFiles settingsRead =
            settingsEdited ? ReadSharedSettingsFiles() : SharedSettingsFiles{};
        std::optional<SHeldDataFile> heldAtRead = settingsEdited ? DataFileHeldAtRead() : std::nullopt;
        if (!heldAtRead) {
            read = ReadDataFiles();
            heldAtRead = DataFileHeldAtRead();
        }
        if (ReadStopAsked())
            return std::nullopt;
        if (!heldAtRead) {
            if (settingsEdited)
                BeginSharedSettingsEdit(settingsRead);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= until)
            return heldAtRead;
    }
}

// The files read (ReadWhenNoneHeld; dorvane-run's one task without a wait); a start that holds the
// lock (Run) then keeps the unread files aside and converts the older ones. The file still held when
// the wait is over, and then nothing is kept aside or converted. A stop asked during the reading ends
// it, and the start, with nothing judged, kept aside or converted.
std::optional<SHeldDataFile> ReadTheFiles(const SRunnerStart& start, FolderTasks tasks, SStartResult& result,
                                          RunnerVoice& voice) {
    const ScopedReadStop stop([&voice] { return voice.StopAsked(); });
    if (start.oneTask) {
        result.logsBefore = ReadOneTask(*start.oneTask);
        return std::nullopt;
    }
    SFilesRead read;
    if (std::optional<SHeldDataFile> held = ReadWhenNoneHeld(start, tasks, voice, read))
        return held;
    if (ReadStopAsked()) {
        result.end = StartEnd::Stopped;
        return std::nullopt;
    }
    if (result.end == StartEnd::Run) {
        result.unread = KeepUnreadFilesAside();
        ConvertOlderFiles(read);
    } else {
        result.unread = UnreadFilesAsTheyAre();
    }
    return std::nullopt;
}

// The use of the folder once the lock is settled: only shown beside the runner that holds it, or
// edited (the tasks of all users); the use decided before stands otherwise.
void SettleFolderUse(StartEnd end) {
    if (end == StartEnd::OnlyShow && CurrentFolderUse() == FolderUse::RunsTasks)
        DecideFolderUse(FolderUse::ShowsServicesTasks);
    else if (end == StartEnd::Edit)
        DecideFolderUse(FolderUse::EditsAllUsersTasks);
}

} // namespace

void RunnerVoice::SayAccount(const std::string&) {}

void RunnerVoice::SayWaitForFile(const SHeldDataFile&) {}

int RunnerVoice::WaitForTurn(const platform::RunnerLock::Holder&) {
    return -1;
}

bool RunnerVoice::StopAsked() {
    return false;
}

SStartResult StartRunner(const SRunnerStart& start, platform::RunnerLock& lock, RunnerVoice& voice) {
    SStartResult result;
    // Root's account.
    const AsRoot asRoot = start.runningAs == 0 ? WhenRoot(start.runner) : AsRoot::KeepRights;
    if (asRoot == AsRoot::TakeServiceAccount) {
        const auto sayAccount = [&voice](const std::string& account) { voice.SayAccount(account); };
        if (std::string problem; !TakeAccountForFolder(sayAccount, problem)) {
            result = Refused(SStartRefusal::Kind::RightsNotSettled);
            result.refusal.problem = problem;
            voice.SayRefusal(result.refusal);
            return result;
        }
    }
    // The folder's other writers. Root's service judged the folder when it took its account; root's
    // desktop program only shows.
    const SOtherWriters others =
        asRoot == AsRoot::KeepRights ? OtherWritersOf(DataFolderPath()) : SOtherWriters{};
    const FolderTasks tasks =
        WhenOthersMayWrite(start.runner, platform::IsServiceAccount(start.runningAs), others.others);
    // The folder's use.
    DecideUseBeforeReading(asRoot, tasks, others);
    if (tasks == FolderTasks::Refuse) {
        result = RefusedForOtherWriters(start, others);
        voice.SayRefusal(result.refusal);
        return result;
    }
    const bool onlyShow = start.serviceRuns || asRoot == AsRoot::OnlyShow || tasks == FolderTasks::OnlyShow;
    const bool edits = tasks == FolderTasks::Edit && !onlyShow;
    // The folder's check.
    if (!onlyShow) {
        if (const std::optional<SStartRefusal> refusal = CheckFolder()) {
            result.refusal = *refusal;
            voice.SayRefusal(result.refusal);
            return result;
        }
    }
    // The lock.
    result =
        TakeLock(start, onlyShow, edits ? kSharedListEditorName : RunnerLockName(start.runner), lock, voice);
    if (result.end == StartEnd::Refused)
        voice.SayRefusal(result.refusal);
    if (result.end != StartEnd::Run && result.end != StartEnd::OnlyShow)
        return result;
    // The tasks of all users are read under the lock, and edited without it.
    if (edits && result.end == StartEnd::Run)
        result.end = StartEnd::Edit;
    // The files held and the files read; the unread files kept aside and the older files converted.
    if (const std::optional<SHeldDataFile> held = ReadTheFiles(start, tasks, result, voice)) {
        lock.Release();
        result = Refused(SStartRefusal::Kind::FileHeld);
        result.refusal.path = held->path;
        result.refusal.holder = held->holder;
        voice.SayRefusal(result.refusal);
        return result;
    }
    if (result.end == StartEnd::Stopped) {
        g_TaskServer.RemoveAllTasks();
        lock.Release();
        return result;
    }
    SettleFolderUse(result.end);
    if (result.end == StartEnd::Edit) {
        BeginSharedTaskListEdit(ReadTaskListFileNow());
        lock.Release();
    }
    // The interrupted runs cleared.
    if (result.end == StartEnd::Run)
        ClearInterruptedRuns();
    // The voice.
    voice.SayStart(result);
    return result;
}
