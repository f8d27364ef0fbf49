#pragma once
// What the body of one task run works with: the task, the run's tuning values, its failure flag,
// the stop checks and the progress display. The worker-thread cycle (TaskCycle.h) makes one for
// every run and hands it to the body of the task's type.

#include "engine/CTaskWorker.h"
#include "model/CTaskItem.h"
#include "model/SIniSettings.h"

#include <cstdint>

class CTaskRun {
public:
    CTaskRun(CTaskWorker& worker, const SIniSettings& ini, bool bStopsDuringRun, bool bShowProgress)
        : m_worker(worker), m_ini(ini), m_bStopsDuringRun(bStopsDuringRun), m_bShowProgress(bShowProgress) {}

    // The task of the run. Its fields are shared with the user interface: use the locked accessors
    // or hold Task().Lock(); log with Task().AddLog.
    CTaskItem& Task() const { return m_worker.Task(); }
    CTaskWorker& Worker() const { return m_worker; }
    const SIniSettings& Ini() const { return m_ini; }

    // A failed step: the closing steps call the notice script.
    void SetFailed() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }

    // The stop check of a body, made between rows, statements, blocks and files. True when the body
    // must end now: on a quit message for the routines that can be stopped during a run (the body
    // then returns ETaskRunEnd::Canceled), and for every routine once the worker is revoked.
    bool StopRequested();
    // The pause of nDelay milliseconds before a row, statement or batch; nothing when it is 0 or
    // less. A stop request cuts it short.
    void Delay();
    // The run's progress in percent, shown only when the program options ask for it (the
    // routines that can be stopped during a run).
    void SetProgress(std::int32_t percent);

private:
    CTaskWorker& m_worker;
    SIniSettings m_ini;
    bool m_bStopsDuringRun;
    bool m_bShowProgress;
    bool m_bFailed = false;
};
