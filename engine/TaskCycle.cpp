#include "engine/TaskCycle.h"

#include "engine/CRunMarker.h"
#include "engine/CTaskServer.h"
#include "engine/LoadIniSettings.h"
#include "engine/NotifyTaskFailure.h"
#include "engine/PruneTaskLogFiles.h"
#include "engine/RunStopLines.h"
#include "engine/WritePendingTaskLog.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "platform/Clock.h"
#include "platform/ClockChanges.h"
#include "platform/FileChangeClock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The pause after a run of the routines that do not stop during a run.
constexpr auto kPauseAfterRun = 500ms;

// How the routine ends: with a status written into the task, or quietly (the worker was revoked
// and must not touch the task).
struct SCycleEnd {
    bool bQuiet = false;
    std::uint8_t nStatus = TaskStatus::Stopped;
};

class CTaskCycle {
public:
    CTaskCycle(CTaskWorker& worker, const STaskCycleForm& form, TaskBody body)
        : m_worker(worker), m_task(worker.Task()), m_form(form), m_body(body) {}

    void Run() {
        m_task.SetStartupTime(platform::Clock::Read());
        const SCycleEnd end = Passes();
        if (end.bQuiet || m_worker.IsRevoked())
            return;
        auto lock = m_task.Lock();
        m_task.TASK_STATUS = end.nStatus;
        m_task.RUN_NOW = 0;
        m_task.TASK_PERCENTAGE = -1; // no progress outside runs
    }

private:
    SCycleEnd Quiet() const { return SCycleEnd{true, TaskStatus::Stopped}; }
    SCycleEnd Stopped() const {
        return m_worker.IsRevoked() ? Quiet() : SCycleEnd{false, TaskStatus::Stopped};
    }

    SCycleEnd Passes() {
        for (;;) {
            m_task.SetTaskPercentage(-1);
            if (!m_task.IsTimeToRun())
                if (std::optional<SCycleEnd> end = WaitUntilDue())
                    return *end;
            if (m_worker.IsRevoked())
                return Quiet();
            if (std::optional<SCycleEnd> end = RunOnce())
                return *end;
        }
    }

    // Waits until the task is due (nothing) or the routine must end. A schedule is due at the start
    // of a minute of the local clock, so the thread sleeps until the next minute begins; a message
    // wakes it before: the quit message, a run request or changed settings (PostLookAgain), a step
    // of the clock (WM_TIMECHANGE).
    //
    // Messages are taken before a look whether the task is due, never between the look and the
    // sleep: whatever a message taken announced (a request that came, a step of the clock) is seen
    // by the next look, not a minute later. The look and the length of
    // the sleep come from one reading of the clock (platform/Clock.h): when that reading still shows
    // the minute before, the sleep is only the rest of it.
    std::optional<SCycleEnd> WaitUntilDue() {
        platform::WatchClockChanges();
        for (;;) {
            if (m_worker.IsRevoked())
                return Quiet();
            m_task.SetTaskPercentage(-1);
            m_task.SetTaskStatus(TaskStatus::Waiting);
            m_task.CalcNextRunTime();
            if (m_worker.TakeQuitMessage())
                return Stopped();
            const platform::Clock::Reading clock = platform::Clock::Read();
            if (m_task.IsTimeToRun(clock))
                return std::nullopt;
            m_worker.Pause(clock.untilNextMinute);
            if (m_worker.TakeQuitMessage())
                return Stopped();
        }
    }

    // One run; nothing when the cycle goes on with its next pass.
    std::optional<SCycleEnd> RunOnce() {
        // The run's beginning: a file that changed since is another run's (engine/CTaskRun.h).
        timespec started = platform::FileChangeClockNow();
        if (const std::optional<timespec> begunBy = m_worker.Server().RunsBegunBy();
            begunBy && platform::IsAtOrAfter(started, *begunBy))
            started = *begunBy;
        const bool bShowProgress =
            m_form.bPercentageWhenAsked && GetSystemOptions().DISPLAY_TASK_PERCENTAGE == 1;
        {
            auto lock = m_task.Lock();
            m_task.RUN_NOW = 0;
            m_task.TASK_STATUS = TaskStatus::Running;
            m_task.TASK_PERCENTAGE = !m_form.bPercentageWhenAsked || bShowProgress ? 0 : -1;
            m_task.SetLastRunTime(platform::Clock::Read());
        }
        // The log list is read only to be pruned: a read costs as much as the file holds.
        if (TaskLogFilesArePruned())
            UnlessRevokedWithTaskFiles([this] {
                CTaskFileListInUse logList(m_task, ETaskFileList::LogList);
                auto lock = m_task.Lock();
                const std::size_t listed = m_task.m_LogList.size();
                PruneTaskLogFiles(&m_task.m_LogList);
                if (m_task.m_LogList.size() != listed)
                    logList.Save(); // nothing to save for a task without a log list file
            });
        // Left behind only when the program ends during the run: its next start reports it.
        const CRunMarker marker(m_task);
        m_task.AddLog(LogType::Information, "Running...");
        SIniSettings ini;
        LoadIniSettings(&ini);

        m_worker.SetStopOutcome(kNothingKeptOutcome);
        CTaskRun run(m_worker, ini, bShowProgress, started);
        ETaskRunEnd end = run.StopRequested() ? ETaskRunEnd::Canceled : m_body(run);
        // A run that saw its stop was cut somewhere, whatever its body made of it.
        if (run.Stopped())
            end = ETaskRunEnd::Canceled;
        if (end == ETaskRunEnd::Canceled)
            m_worker.ConcludeStop();
        m_worker.SetStopOutcome({}); // the run is over: a later revocation cuts no run
        if (m_worker.IsRevoked())
            return Quiet();

        switch (end) {
        case ETaskRunEnd::Canceled:
            m_task.SetRunNow(0);
            return SCycleEnd{false, TaskStatus::Stopped};
        case ETaskRunEnd::EarlyEnd:
            ResetAfterRun();
            SaveRunLog(run);
            Notify();
            return NextPass(false);
        case ETaskRunEnd::Complete:
            break;
        }
        m_task.AddLog(LogType::Information, "Finished");
        ResetAfterRun();
        SaveRunLog(run);
        if (run.Failed())
            Notify();
        return NextPass(!m_form.bNoPauseAfterRun);
    }

    // An action on the task's history or log list files: their lock is taken before the worker's
    // gate, in the order a backup's record of its run takes them, so a revocation never waits while
    // this worker waits for another task's list.
    void UnlessRevokedWithTaskFiles(const std::function<void()>& action) {
        const auto taskFiles = LockTaskFileLists();
        m_worker.UnlessRevoked(action);
    }

    // Writes the run's lines into its log file as soon as the run has ended, so that a failure is
    // on the disk before the next run, a stop or a crash.
    void SaveRunLog(CTaskRun& run) {
        bool logSaved = true;
        UnlessRevokedWithTaskFiles([this, &logSaved] { logSaved = WritePendingTaskLog(m_task); });
        if (!logSaved) {
            // The lines that could not be saved stay pending, and so does this one.
            m_task.AddLog(LogType::Error,
                          "Failed to save the task log in the data folder " + DataFolderPath() + "!");
            run.SetFailed();
        }
    }

    void ResetAfterRun() {
        auto lock = m_task.Lock();
        m_task.RUN_NOW = 0;
        m_task.ResetStatus();
    }

    void Notify() {
        if (!m_worker.IsRevoked())
            NotifyTaskFailure([this] { return m_worker.IsRevoked(); });
    }

    std::optional<SCycleEnd> NextPass(bool bPause) {
        if (!m_worker.Server().ShouldContinue(m_task))
            return Stopped();
        if (bPause)
            m_worker.Pause(kPauseAfterRun);
        return std::nullopt;
    }

    CTaskWorker& m_worker;
    CTaskItem& m_task;
    const STaskCycleForm& m_form;
    TaskBody m_body;
};

} // namespace

void RunTaskCycle(CTaskWorker& worker, const STaskCycleForm& form, TaskBody body) {
    CTaskCycle(worker, form, body).Run();
}
