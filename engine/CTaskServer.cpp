/*
 * Keeps the program's task list as records that pair a shared task item with its worker thread,
 * all guarded by m_Lock. Starting a task looks up the routine for its type and starts a
 * CTaskWorker. Stopping posts the quit message and waits; a worker that does not end in time is
 * revoked and moved to m_retired, and is joined once it has ended. Task ids are never reused
 * within a run, and pending task logs are written after m_Lock is released.
 */
#include "engine/CTaskServer.h"

#include "engine/ClientLibraries.h"
#include "engine/WritePendingTaskLog.h"
#include "model/DataFolderUse.h"
#include "model/TaskCodes.h"
#include "model/TaskEdits.h"
#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

CTaskServer g_TaskServer;

namespace {

// "%d%d%d%d%d%d%d" of the local year, month, day, hour, minute, second and a number: the task count,
// or more when that number was given before.
std::string NewTaskId(std::int32_t number) {
    // The parts are not zero-padded: hour 9, minute 5 and second 7 give "957", and the number
    // follows.
    const platform::DateTime now = platform::Clock::Now();
    std::string id;
    for (int part : {now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second()})
        id += std::to_string(part);
    return id + std::to_string(number);
}

} // namespace

// m_EmptyTask, marked TaskType::None, is what GetTask returns for an index out of range.
CTaskServer::CTaskServer(const TaskRoutineTable& routines) : m_routines(routines) {
    m_EmptyTask.TASK_TYPE = TaskType::None;
}

void CTaskServer::SetRoutines(const TaskRoutineTable& routines) {
    platform::CriticalSectionLock lock(m_Lock);
    m_routines = routines;
}

// A type beyond the table has no routine, so StartTaskThread starts nothing for it.
CTaskWorker::Routine CTaskServer::RoutineFor(std::uint8_t taskType) const {
    return taskType < m_routines.size() ? m_routines[taskType] : nullptr;
}

// Ended threads are joined and running ones are revoked and retired. JoinRetired(true) then waits
// for every retired worker, so destruction blocks until all threads end.
CTaskServer::~CTaskServer() {
    platform::CriticalSectionLock lock(m_Lock);
    for (auto& record : m_arrTasks) {
        ForgetEndedThread(*record);
        if (record->hThread)
            Retire(*record);
    }
    JoinRetired(true);
    m_arrTasks.clear();
}

// Null for an index out of range; every caller here holds m_Lock.
STaskThread* CTaskServer::Record(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(m_arrTasks.size()))
        return nullptr;
    return m_arrTasks[static_cast<std::size_t>(index)].get();
}

std::int32_t CTaskServer::GetTaskCount() const {
    platform::CriticalSectionLock lock(m_Lock);
    return static_cast<std::int32_t>(m_arrTasks.size());
}

CTaskItem* CTaskServer::GetTask(std::int32_t index) {
    platform::CriticalSectionLock lock(m_Lock);
    STaskThread* record = Record(index);
    return record ? record->pTask.get() : &m_EmptyTask;
}

CTaskItem CTaskServer::GetTaskCopy(std::int32_t index) const {
    platform::CriticalSectionLock lock(m_Lock);
    if (STaskThread* record = Record(index))
        return *record->pTask;
    CTaskItem task;
    task.TASK_TYPE = TaskType::None;
    return task;
}

std::vector<CTaskItem> CTaskServer::GetTaskCopies() const {
    platform::CriticalSectionLock lock(m_Lock);
    std::vector<CTaskItem> tasks;
    for (std::int32_t index = 0; STaskThread* record = Record(index); ++index)
        tasks.push_back(*record->pTask);
    return tasks;
}

// Returns the new task's index. The caller's task receives the id before it is copied, so both
// carry it; the stored copy has RUN_NOW cleared.
std::int32_t CTaskServer::AddTask(CTaskItem& task) {
    platform::CriticalSectionLock lock(m_Lock);
    const auto index = static_cast<std::int32_t>(m_arrTasks.size());
    // Never an id given before in this run: a task removed and another added in the same second
    // would share the id, and a command that finds its task by id would find the other one. The
    // parts stand side by side, so a later time and a larger number may spell an earlier id too
    // (1:11:12 and 3, 11:01:01 and 23): the number goes on until the id is new.
    std::int32_t number = std::max(index, m_nextIdNumber);
    // Example: index 3 with m_nextIdNumber 5 starts at 5. If that id was given already, 6 is used,
    // and m_nextIdNumber becomes 7.
    std::string id = NewTaskId(number);
    while (!m_givenIds.insert(id).second)
        id = NewTaskId(++number);
    m_nextIdNumber = number + 1;
    task.SetTaskId(id);
    auto record = std::make_unique<STaskThread>();
    record->pTask = std::make_shared<CTaskItem>(task);
    record->pTask->RUN_NOW = 0;
    record->pServer = this;
    m_arrTasks.push_back(std::move(record));
    CountTaskEdit();
    return index;
}

// Guarded by its own mutex, not by m_Lock.
void CTaskServer::SetRunsBegunBy(const timespec& started) {
    std::lock_guard lock(m_runsBegunByLock);
    m_runsBegunBy = started;
}

std::optional<timespec> CTaskServer::RunsBegunBy() const {
    std::lock_guard lock(m_runsBegunByLock);
    return m_runsBegunBy;
}

// The stored item is overwritten in place, not replaced, and a running worker is told to look
// again; an index out of range changes nothing.
void CTaskServer::UpdateTask(std::int32_t index, const CTaskItem& task) {
    platform::CriticalSectionLock lock(m_Lock);
    if (STaskThread* record = Record(index)) {
        *record->pTask = task;
        CountTaskEdit();
        if (record->hThread)
            record->hThread->PostLookAgain();
    }
}

// Removal never waits: an ended thread is joined, and a running one is revoked and retired. Each
// later task moves down one index.
void CTaskServer::RemoveTask(std::int32_t index) {
    platform::CriticalSectionLock lock(m_Lock);
    STaskThread* record = Record(index);
    if (!record)
        return;
    ForgetEndedThread(*record);
    if (record->hThread)
        Retire(*record);
    m_arrTasks.erase(m_arrTasks.begin() + index);
    CountTaskEdit();
}

void CTaskServer::RemoveAllTasks() {
    platform::CriticalSectionLock lock(m_Lock);
    while (!m_arrTasks.empty())
        RemoveTask(0);
}

// m_bRunning is set even when StartTaskThread starts nothing for a task, such as a manual task not
// asked to run, or when tasks run elsewhere.
std::int32_t CTaskServer::StartAll() {
    platform::CriticalSectionLock lock(m_Lock);
    if (m_bRunning)
        return kAlreadyRunning;
    const std::int32_t count = GetTaskCount();
    for (std::int32_t i = 0; i < count; ++i)
        StartTaskThread(i);
    m_bRunning = 1;
    return kSuccess;
}

// The list is cleared only when threads were stopped; kNotRunning leaves it as it is.
std::int32_t CTaskServer::StopAll() {
    const std::int32_t result = StopAllThreads();
    if (result == kSuccess)
        RemoveAllTasks();
    return result;
}

std::int32_t CTaskServer::StopAllThreads(StopCause cause, std::chrono::milliseconds wait, StoppedLogs logs) {
    {
        platform::CriticalSectionLock lock(m_Lock);
        if (!m_bRunning)
            return kNotRunning;
    }
    StopThreads(std::nullopt, wait, cause, logs);
    platform::CriticalSectionLock lock(m_Lock);
    m_bRunning = 0;
    return kSuccess;
}

// Retired workers are taken out under m_Lock and joined without it, waiting however long they
// take.
void CTaskServer::Shutdown() {
    StopThreads(std::nullopt);
    std::vector<std::shared_ptr<CTaskWorker>> retired;
    {
        platform::CriticalSectionLock lock(m_Lock);
        m_bRunning = 0;
        retired.swap(m_retired);
    }
    for (const std::shared_ptr<CTaskWorker>& worker : retired)
        worker->Join();
}

// Returns true when every retired worker ended by the deadline; those that did not go back into
// m_retired.
bool CTaskServer::Shutdown(std::chrono::milliseconds cutOff) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + cutOff;
    StopThreads(std::nullopt);
    std::vector<std::shared_ptr<CTaskWorker>> retired;
    {
        platform::CriticalSectionLock lock(m_Lock);
        m_bRunning = 0;
        retired.swap(m_retired);
    }
    std::vector<std::shared_ptr<CTaskWorker>> unended;
    for (const std::shared_ptr<CTaskWorker>& worker : retired) {
        // The thread's end is waited for; the killing of a revocation's sessions is looked at again.
        constexpr std::chrono::milliseconds kSlice{20};
        for (auto left = deadline - Clock::now(); !worker->HasEnded() && left > Clock::duration::zero();
             left = deadline - Clock::now()) {
            // Each slice is at most 20 ms; rounding up to milliseconds keeps a remainder under 1
            // ms from becoming a wait of 0.
            const auto slice = std::min<Clock::duration>(left, kSlice);
            if (worker->WaitForEnd(std::chrono::ceil<std::chrono::milliseconds>(slice)))
                std::this_thread::sleep_for(slice);
        }
        if (worker->HasEnded())
            worker->Join();
        else
            unended.push_back(worker);
    }
    platform::CriticalSectionLock lock(m_Lock);
    m_retired.insert(m_retired.end(), unended.begin(), unended.end());
    return unended.empty();
}

// Runs under m_Lock. The schedule fields are read under the task's lock, and the routine is looked
// up after that lock is let go.
void CTaskServer::StartTaskThread(std::int32_t index) {
    platform::CriticalSectionLock lock(m_Lock);
    JoinRetired(false);
    STaskThread* record = Record(index);
    // Tasks only shown here, or those of all users, have another runner: no routine starts for them.
    if (!record || !TasksRunHere())
        return;
    ForgetEndedThread(*record);
    if (record->hThread) {
        record->hThread->PostLookAgain(); // a waiting task sees a run request at once
        return;
    }
    CTaskItem& task = *record->pTask;
    std::uint8_t taskType;
    {
        auto taskLock = task.Lock();
        const std::uint8_t runType = task.AUTO_RUN_OPTIONS.RUN_TYPE;
        // A schedule type that does not exist (a damaged task list) would never be due.
        if ((runType == RunType::Manual && task.RUN_NOW == 0) || runType > RunType::Last)
            return;
        taskType = task.TASK_TYPE;
    }
    const CTaskWorker::Routine routine = RoutineFor(taskType);
    if (!routine)
        return;
    InitializeClientLibraries();
    record->hThread = CTaskWorker::Start(task, *this, routine);
    // When no thread could start, RUN_NOW is cleared so the run request does not linger, and the
    // task shows as stopped with an error line.
    if (!record->hThread) {
        record->dwThreadId = 0;
        {
            auto taskLock = task.Lock();
            task.RUN_NOW = 0;
            task.TASK_STATUS = TaskStatus::Stopped;
        }
        task.AddLog(LogType::Error, "Failed to create thread!");
        return;
    }
    record->dwThreadId = record->hThread->ThreadId();
}

void CTaskServer::StopTaskThread(std::int32_t index, std::chrono::milliseconds wait, StopCause cause) {
    StopThreads(index, wait, cause);
}

// Posts the quit message without waiting and without a stop cause. The worker is returned so the
// caller can wait for it; the result is null when the task has none.
std::shared_ptr<CTaskWorker> CTaskServer::PostStop(std::int32_t index) {
    platform::CriticalSectionLock lock(m_Lock);
    STaskThread* record = Record(index);
    if (!record || !record->hThread)
        return nullptr;
    record->hThread->PostQuit();
    return record->hThread;
}

// An empty index stops every task. All workers get the quit message before any wait, and they
// share one deadline: with a wait of 3000 ms and a first worker that takes 2000 ms, the next gets
// 1000 ms, and 0 once the deadline has passed.
void CTaskServer::StopThreads(std::optional<std::int32_t> index, std::chrono::milliseconds wait,
                              StopCause cause, StoppedLogs logs) {
    std::vector<std::shared_ptr<CTaskItem>> stopped;
    {
        platform::CriticalSectionLock lock(m_Lock);
        std::vector<STaskThread*> records;
        if (!index)
            for (const std::unique_ptr<STaskThread>& record : m_arrTasks)
                records.push_back(record.get());
        else if (STaskThread* record = Record(*index))
            records.push_back(record);
        // Every worker hears the quit message at once and they share one wait.
        for (STaskThread* record : records)
            if (record->hThread) {
                record->hThread->SetStopCause(cause);
                record->hThread->PostQuit();
            }
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (STaskThread* record : records) {
            if (std::shared_ptr<CTaskWorker> worker = record->hThread) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                // A worker that misses the deadline is revoked and retired instead of joined, so
                // this call does not wait past the deadline.
                if (worker->WaitForEnd(std::max(left, std::chrono::milliseconds::zero())))
                    worker->Join();
                else
                    Retire(*record);
            }
            record->hThread.reset();
            record->dwThreadId = 0;
            // Every chosen record is marked stopped and collected for its log, even one that had
            // no thread.
            record->pTask->SetTaskStatus(TaskStatus::Stopped);
            stopped.push_back(record->pTask);
        }
        JoinRetired(false);
    }
    if (logs == StoppedLogs::Left)
        return;
    // No thread touches these tasks any more; their files are written without holding the server.
    for (const std::shared_ptr<CTaskItem>& task : stopped)
        WritePendingTaskLog(*task);
}

// Items are collected under m_Lock and written after it is released; the shared pointers keep them
// alive if a task is removed meanwhile.
void CTaskServer::WritePendingLogs() {
    std::vector<std::shared_ptr<CTaskItem>> tasks;
    {
        platform::CriticalSectionLock lock(m_Lock);
        for (const std::unique_ptr<STaskThread>& record : m_arrTasks)
            tasks.push_back(record->pTask);
    }
    for (const std::shared_ptr<CTaskItem>& task : tasks)
        WritePendingTaskLog(*task);
}

// A thread that has ended is joined and forgotten first, so a finished run counts as no thread.
bool CTaskServer::HasTaskThread(std::int32_t index) {
    platform::CriticalSectionLock lock(m_Lock);
    STaskThread* record = Record(index);
    if (!record)
        return false;
    ForgetEndedThread(*record);
    return record->hThread != nullptr;
}

// True while the task is not stopped and its schedule is not manual.
bool CTaskServer::ShouldContinue(const CTaskItem& task) const {
    auto lock = task.Lock();
    return task.TASK_STATUS != TaskStatus::Stopped && task.AUTO_RUN_OPTIONS.RUN_TYPE != RunType::Manual;
}

std::int32_t CTaskServer::FindTask(const std::string& taskId) const {
    platform::CriticalSectionLock lock(m_Lock);
    for (std::size_t i = 0; i < m_arrTasks.size(); ++i)
        if (m_arrTasks[i]->pTask->GetTaskId() == taskId)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Joins a thread that has ended and clears the record so that a new thread can start.
void CTaskServer::ForgetEndedThread(STaskThread& record) {
    if (record.hThread && record.hThread->HasEnded()) {
        record.hThread->Join();
        record.hThread.reset();
        record.dwThreadId = 0;
    }
}

// Revoke gets the task's shared item; the worker moves to m_retired and the record is free for a
// new thread.
void CTaskServer::Retire(STaskThread& record) {
    record.hThread->Revoke(record.pTask);
    m_retired.push_back(std::move(record.hThread));
    record.hThread.reset();
    record.dwThreadId = 0;
}

// With bWait false, only ended workers are joined and removed; with true, every worker is joined,
// blocking until each one ends.
void CTaskServer::JoinRetired(bool bWait) {
    std::erase_if(m_retired, [bWait](const std::shared_ptr<CTaskWorker>& worker) {
        if (!bWait && !worker->HasEnded())
            return false;
        worker->Join();
        return true;
    });
}
