#pragma once
// The task server: holds the program's tasks in index order from 0, each an owned CTaskItem with
// the record of its worker thread, starts a task's worker thread with the routine of its type and
// stops it. No file is written while the server's lock is held. The item pointers it gives out stay valid
// until the task is removed or its stopped thread had to be revoked (StopTaskThread); take them anew by
// index. The list is changed on the user-interface thread only and guarded by the server's own lock.

#include "engine/CTaskWorker.h"
#include "engine/STaskThread.h"
#include "engine/TaskRoutineTable.h"
#include "model/CTaskItem.h"
#include "platform/CriticalSection.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class CTaskServer {
public:
    // Results of StartAll, StopAll and StopAllThreads.
    static constexpr std::int32_t kSuccess = 0;
    static constexpr std::int32_t kAlreadyRunning = -5001;
    static constexpr std::int32_t kNotRunning = -5003;
    // How long StopTaskThread waits for a worker to honour the quit message.
    static constexpr std::chrono::milliseconds kStopWait{3000};

    // Starts task threads with the routines of the table (none with an empty one; see SetRoutines).
    explicit CTaskServer(const TaskRoutineTable& routines = {});
    CTaskServer(const CTaskServer&) = delete;
    CTaskServer& operator=(const CTaskServer&) = delete;
    // Stops every worker thread that still runs and waits for them all.
    virtual ~CTaskServer();

    // Replaces the table of thread routines; the program sets g_TaskServer's at its start, before
    // any task starts.
    void SetRoutines(const TaskRoutineTable& routines);

    std::int32_t GetTaskCount() const;
    // The live item of the task at index; the server's own empty item (TASK_TYPE None) for a bad index.
    CTaskItem* GetTask(std::int32_t index);
    // A copy of the task at index; a default task with TASK_TYPE None for a bad index.
    CTaskItem GetTaskCopy(std::int32_t index) const;
    // A copy of every task, in their order, all taken under one hold of the lock.
    std::vector<CTaskItem> GetTaskCopies() const;
    // Gives the task a new TASK_ID, unlike every id given before in this run (written into the caller's item
    // as well), appends an owned copy with RUN_NOW 0 and no thread, and returns its index. Starts no thread.
    std::int32_t AddTask(CTaskItem& task);
    // Assigns the task to the stored one, and wakes its waiting worker thread to look at the new
    // schedule; nothing for a bad index.
    void UpdateTask(std::int32_t index, const CTaskItem& task);
    // Removes the task; later tasks move down by one. A worker thread that still runs is revoked
    // first (it never touches the task again). Nothing for a bad index.
    void RemoveTask(std::int32_t index);
    void RemoveAllTasks();

    // -5001 when running; otherwise starts every task's thread that may run, and 0.
    std::int32_t StartAll();
    // -5003 when not running; otherwise stops every thread, removes every task, and 0.
    std::int32_t StopAll();
    // -5003 when not running; otherwise stops every thread and keeps the tasks, and 0. The threads
    // are stopped together: all hear the quit message at once and share one wait of `wait`; a
    // worker that has not ended by then is revoked. `cause` names the closing line of a run the stop
    // cuts (RunStopLines.h).
    // With StoppedLogs::Left the stopped tasks keep their pending log lines for WritePendingLogs.
    enum class StoppedLogs { Written, Left };
    std::int32_t StopAllThreads(StopCause cause = StopCause::User, std::chrono::milliseconds wait = kStopWait,
                                StoppedLogs logs = StoppedLogs::Written);
    // Writes the pending log lines of every task to its log file and log list
    // (engine/WritePendingTaskLog.h), one task after the other; a task without any reads nothing.
    void WritePendingLogs();
    // Stops every thread as StopAllThreads does, whether the server runs or not, and then waits until
    // every worker thread of the server has ended, the revoked ones included: afterwards nothing of
    // the server touches a task or a file. The program calls it before main returns
    // (CTaskServerScope), while the globals the workers use still exist.
    void Shutdown();
    // The same, but waits for the workers no longer than cutOff: false when one has not ended by
    // then (held in a call that nothing cuts short); the program then ends without it
    // (engine/StuckWorkers.h).
    bool Shutdown(std::chrono::milliseconds cutOff);
    // Starts the task's worker thread with the routine of its type, when it has none and may run
    // (scheduled, or Manual with RUN_NOW 1). A task type or schedule type that does not exist
    // starts nothing, and so does a program whose tasks do not run here (model/DataFolderUse.h
    // TasksRunHere). A worker thread that runs already is woken to look at its task again (a run
    // request).
    void StartTaskThread(std::int32_t index);
    // Posts the quit message and waits up to `wait`; a worker that has not ended by then is
    // revoked. Then the task is Stopped and its pending log lines written to a file
    // (after the server's lock is released).
    void StopTaskThread(std::int32_t index, std::chrono::milliseconds wait = kStopWait,
                        StopCause cause = StopCause::User);
    // Posts the quit message to the task's worker thread without waiting and returns the worker
    // (null when the task has none). A caller that must not block (the user interface) waits for
    // the worker's end itself, up to kStopWait, and then calls StopTaskThread with no wait left.
    std::shared_ptr<CTaskWorker> PostStop(std::int32_t index);
    // True while the task's worker thread runs.
    bool HasTaskThread(std::int32_t index);
    // Called by a worker thread after a run: true when the task is not stopped and not Manual.
    bool ShouldContinue(const CTaskItem& task) const;
    // The index of the first task with this TASK_ID, or -1.
    std::int32_t FindTask(const std::string& taskId) const;

    // A program that starts to run its tasks at once (dorvane-run) gives the instant it was
    // started: each run's beginning is then no later (engine/CTaskRun.h), so that what another run
    // started at the same moment puts in place while this program waits for its turn is not taken
    // for its own. Unset: a run begins when the cycle starts it. A run asks for it as it begins, and
    // it has a lock of its own: a stop holds the server's lock while it waits for the workers to see
    // it, and a run that has only just begun must not wait behind that.
    void SetRunsBegunBy(const timespec& started);
    std::optional<timespec> RunsBegunBy() const;

    // 1 between StartAll and StopAll or StopAllThreads.
    std::int32_t m_bRunning = 0;

private:
    STaskThread* Record(std::int32_t index) const;
    // The routine of the task type; null for a type outside the table or without a routine.
    CTaskWorker::Routine RoutineFor(std::uint8_t taskType) const;
    // Stops the thread of the task at index, or of every task when there is no index, together
    // (one wait for all), sets the tasks stopped and writes their pending log lines.
    void StopThreads(std::optional<std::int32_t> index, std::chrono::milliseconds wait = kStopWait,
                     StopCause cause = StopCause::User, StoppedLogs logs = StoppedLogs::Written);
    // Clears the record's thread when the thread ended by itself.
    void ForgetEndedThread(STaskThread& record);
    // Revokes the record's worker and keeps it, to be joined once it has ended by itself.
    void Retire(STaskThread& record);
    // Joins the retired workers that have ended (all of them, waiting, when wait is set).
    void JoinRetired(bool bWait);

    mutable platform::CriticalSection m_Lock;
    CTaskItem m_EmptyTask;
    std::int32_t m_nextIdNumber = 0;            // the least number a new TASK_ID may end in
    std::unordered_set<std::string> m_givenIds; // every TASK_ID AddTask gave in this run
    TaskRoutineTable m_routines{};
    std::vector<std::unique_ptr<STaskThread>> m_arrTasks;
    std::vector<std::shared_ptr<CTaskWorker>> m_retired;
    mutable std::mutex m_runsBegunByLock; // guards m_runsBegunBy apart from m_Lock
    std::optional<timespec> m_runsBegunBy;
};

extern CTaskServer g_TaskServer;
