#include "service/ServiceRunner.h"

#include "engine/CTaskServer.h"
#include "engine/RefusedLinks.h"
#include "engine/RunnerStart.h"
#include "engine/StuckWorkers.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFolderUse.h"
#include "model/ServiceLog.h"
#include "model/TaskListFileFormat.h"
#include "platform/FolderBelow.h"
#include "platform/RunnerLock.h"
#include "platform/ServiceAccount.h"
#include "platform/TrustedPath.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// " (process 12 of account dvnsvc)" after a holder's name; the account tells who holds the folder,
// as any process may call itself "dvnsvc". Empty when neither is known.
std::string HolderProcess(const platform::RunnerLock::Holder& holder) {
    if (holder.pid <= 0)
        return holder.account.empty() ? "" : " (account " + holder.account + ")";
    return " (process " + std::to_string(holder.pid) +
           (holder.account.empty() ? "" : " of account " + holder.account) + ")";
}

// The one line of a data folder the service cannot work in (no service.log can be written there).
int RefuseFolder(const std::string& folder, const std::string& what, int error) {
    std::fprintf(stderr, "dvnsvc: the data folder %s %s: %s\n", folder.c_str(), what.c_str(),
                 std::strerror(error));
    return kServiceFailed;
}

// Makes the data folder (ending in '/'; each level made with the mode of the folder above it, private
// to the user below a private folder); false, after the line on standard error, when it cannot be
// made. The levels are made through descriptors, never behind a link another account planted
// (platform/TrustedPath.h).
bool MakeDataFolder(const std::string& folder) {
    std::string refusedLink;
    const platform::FolderHandle made(platform::OpenTrustedFolder(folder, refusedLink, true));
    if (!refusedLink.empty()) {
        std::fprintf(stderr, "dvnsvc: %s\n", RefusedLinkLine(refusedLink).c_str());
        return false;
    }
    if (!made.IsOpen()) {
        RefuseFolder(folder, "cannot be made", errno);
        return false;
    }
    return true;
}

// How dvnsvc says what its start found: in service.log, and on standard error what keeps it from
// writing there.
class ServiceVoice : public RunnerVoice {
public:
    void SayAccount(const std::string& account) override {
        const std::string line =
            "runs the tasks of " + DataFolderPath() + " as " + account + ", never as root.";
        std::fprintf(stderr, "dvnsvc: %s\n", line.c_str());
        WriteServiceLog("Dorvane Service " + line, LogEcho::No);
    }

    void SayRefusal(const SStartRefusal& refusal) override {
        switch (refusal.kind) {
        case SStartRefusal::Kind::RightsNotSettled:
            // Root writes nothing into a folder it took no account for.
            std::fprintf(stderr, "dvnsvc: %s\n", refusal.problem.c_str());
            break;
        case SStartRefusal::Kind::FolderNotUsable:
            SayFolderNotUsable(refusal);
            break;
        case SStartRefusal::Kind::LockNotMade:
            RefuseFolder(DataFolderPath(), "cannot be written", refusal.error);
            break;
        case SStartRefusal::Kind::NotServiceAccount:
            SayNotServiceAccount(refusal);
            break;
        case SStartRefusal::Kind::OthersMayWrite:
            SayOthersMayWrite(refusal);
            break;
        case SStartRefusal::Kind::FileHeld: {
            const std::string line = "the data file " + refusal.path + " is held open by " +
                                     (refusal.holder.name.empty() ? "another program" : refusal.holder.name) +
                                     HolderProcess(refusal.holder) +
                                     ", so no task runs now; the service starts again later.";
            std::fprintf(stderr, "dvnsvc: did not start: %s\n", line.c_str());
            WriteServiceLog("Dorvane Service did not start: " + line, LogEcho::No);
            break;
        }
        case SStartRefusal::Kind::LockHeld: {
            // On standard error too, which the unit's journal keeps.
            const std::string line = "the tasks of " + DataFolderPath() + " are run by " +
                                     (refusal.holder.name.empty() ? "another program" : refusal.holder.name) +
                                     HolderProcess(refusal.holder) + ".";
            std::fprintf(stderr, "dvnsvc: did not start: %s\n", line.c_str());
            WriteServiceLog("Dorvane Service did not start: " + line, LogEcho::No);
            break;
        }
        }
    }

    // On standard error, which the unit's journal keeps, and in service.log where it can be written.
    static void SayFolderNotUsable(const SStartRefusal& refusal) {
        const std::string line =
            "the data folder " + DataFolderPath() + " cannot be used: " + refusal.account + " cannot open " +
            refusal.path + ": " + std::strerror(refusal.error) + "." +
            (refusal.mend.empty() ? std::string(" Give the folder and what it holds to that account.")
                                  : " " + refusal.mend);
        std::fprintf(stderr, "dvnsvc: %s\n", line.c_str());
        WriteServiceLog("Dorvane Service did not start: " + line, LogEcho::No);
    }

    // Every member of the service's group writes the task list of all users: its tasks never run
    // with a member's rights.
    static void SayNotServiceAccount(const SStartRefusal& refusal) {
        const std::string line = "the tasks of " + DataFolderPath() + " run only as the account " +
                                 platform::kServiceAccountName + ", never as " + refusal.account +
                                 ": the system unit runs them (systemctl enable --now dvnsvc).";
        std::fprintf(stderr, "dvnsvc: %s\n", line.c_str());
        WriteServiceLog("Dorvane Service did not start: " + line, LogEcho::No);
    }

    // A task list that another account may write would have this account run that account's tasks.
    static void SayOthersMayWrite(const SStartRefusal& refusal) {
        const std::string line = "the tasks of " + DataFolderPath() + " do not run as " + refusal.account +
                                 ": " + refusal.problem + ". " + kOwnFolderMend;
        std::fprintf(stderr, "dvnsvc: %s\n", line.c_str());
        WriteServiceLog("Dorvane Service did not start: " + line, LogEcho::No);
    }

    // The service then runs nothing: in service.log, and on standard error, which the unit's journal
    // keeps, with where the file's copy is.
    static void SayTaskListUnread(const SUnreadFileKept& kept) {
        WriteServiceLog("Dorvane Service stopped: failed to load the task list " + TaskListFilePath() + ".");
        const std::string copy =
            kept.keptAs.empty() ? std::string("no copy of it could be kept") : "it is kept as " + kept.keptAs;
        std::fprintf(stderr, "dvnsvc: the task list %s cannot be read, so no task runs; %s.\n",
                     TaskListFilePath().c_str(), copy.c_str());
    }

    // Said once, so that the unit's journal tells why the start waits.
    void SayWaitForFile(const SHeldDataFile& held) override {
        const std::string line =
            "waits for " + (held.holder.name.empty() ? std::string("another program") : held.holder.name) +
            HolderProcess(held.holder) + " to let go of the data file " + held.path + ".";
        std::fprintf(stderr, "dvnsvc: %s\n", line.c_str());
        std::fflush(stderr);
        WriteServiceLog("Dorvane Service " + line, LogEcho::No);
    }

    // A member's desktop program saves the task list of all users: it holds the folder a moment.
    // Said once, so that the unit's journal tells why no task runs while another program holds the
    // folder under that name.
    int WaitForTurn(const platform::RunnerLock::Holder& holder) override {
        if (!m_toldWait) {
            const std::string line = "waits for the program saving the task list of " + DataFolderPath() +
                                     HolderProcess(holder) +
                                     " to release the folder before it runs the tasks.";
            std::fprintf(stderr, "dvnsvc: %s\n", line.c_str());
            std::fflush(stderr);
            WriteServiceLog("Dorvane Service " + line, LogEcho::No);
            m_toldWait = true;
        }
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGTERM);
        sigaddset(&stopSignals, SIGINT);
        // The lock tells nobody when it is released: looked at again every tenth of a second.
        const timespec poll{0, 100'000'000};
        const int signal = ::sigtimedwait(&stopSignals, nullptr, &poll);
        return signal > 0 ? signal : 0;
    }

    // The stop signals are blocked (dvnsvc's main): one sent meanwhile is pending until the wait
    // for it takes it.
    bool StopAsked() override {
        sigset_t pending;
        return ::sigpending(&pending) == 0 &&
               (sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1);
    }

    void SayStart(const SStartResult& result) override {
        WriteServiceLog("Dorvane Service started.");
        if (result.unread.options.unread)
            WriteServiceLog(UnreadOptionsLine(result.unread.options));
        if (result.unread.taskList.unread)
            SayTaskListUnread(result.unread.taskList);
    }

private:
    bool m_toldWait = false;
};

} // namespace

int RunTaskService(const std::string& dataFolder, uid_t runningAs, const std::function<void()>& waitForStop) {
    EchoServiceLogWhenUnwritable("dvnsvc");
    // The folder ends in '/'; root's empty one stays empty.
    std::string folder = dataFolder;
    if (!folder.empty() ? folder.back() != '/' : runningAs != 0)
        folder += '/';
    // Root makes nothing: the start makes the missing levels as the account it takes.
    if (runningAs != 0 && !MakeDataFolder(folder))
        return kServiceFailed;
    ChooseDataFolder(folder);
    SRunnerStart start;
    start.runner = Runner::Service;
    start.runningAs = runningAs;
    platform::RunnerLock lock;
    ServiceVoice voice;
    const SStartResult started = StartRunner(start, lock, voice);
    if (started.end != StartEnd::Run) {
        g_TaskServer.RemoveAllTasks();
        if (started.end == StartEnd::Stopped)
            return kServiceStopped;
        if (started.refusal.kind == SStartRefusal::Kind::FileHeld)
            return kServiceFileHeld;
        return started.refusal.kind == SStartRefusal::Kind::LockHeld ? kServiceLockHeld : kServiceFailed;
    }
    // A task list that exists but could not be read runs nothing: its tasks would be lost.
    if (started.unread.taskList.unread)
        return kServiceFailed;
    if (g_TaskServer.StartAll() != CTaskServer::kSuccess) {
        WriteServiceLog("Dorvane Service stopped: the task server could not be started!");
        g_TaskServer.RemoveAllTasks();
        return kServiceFailed;
    }
    waitForStop();
    // The task list is saved before the stopped runs' log lines are written: each of those reads
    // its task's log list first, and members' large lists could otherwise hold the save past the
    // time the system gives a stop.
    g_TaskServer.StopAllThreads(StopCause::System, CTaskServer::kStopWait, CTaskServer::StoppedLogs::Left);
    // Written only when the tasks changed: a large list unchanged costs the stop nothing.
    const bool saved = SaveTaskListIfChanged(TaskListFilePath()) != 0;
    g_TaskServer.WritePendingLogs();
    g_TaskServer.RemoveAllTasks();
    // A worker that had to be revoked ends by itself: waited for while the folder is still held, up
    // to the cut-off; one held in a call that nothing cuts short does not keep the service.
    const bool ended = ShutdownWithinCutOff(g_TaskServer);
    WriteServiceLog(saved ? "Dorvane Service stopped."
                          : "Dorvane Service stopped, but failed to save the task list " +
                                TaskListFilePath() + ".");
    const int exitCode = saved ? kServiceStopped : kServiceFailed;
    if (!ended) {
        WriteServiceLog("Dorvane Service ended without the run that did not end within " +
                        std::to_string(kStuckWorkerCutOff.count()) + " seconds of the stop.");
        EndWithoutStuckWorkers("dvnsvc", exitCode);
    }
    return exitCode;
}
