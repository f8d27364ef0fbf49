#pragma once
// What the body of one task run works with: the task, the run's tuning values, its failure flag,
// the stop checks and the progress display. The worker-thread cycle (TaskCycle.h) makes one for
// every run and hands it to the body of the task's type.

#include "engine/CTaskWorker.h"
#include "model/CTaskItem.h"
#include "model/SIniSettings.h"
#include "platform/FileChangeClock.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

class CTaskRun {
public:
    // started: when the cycle started the run (platform/FileChangeClock.h).
    CTaskRun(CTaskWorker& worker, const SIniSettings& ini, bool bShowProgress,
             const timespec& started = platform::FileChangeClockNow())
        : m_worker(worker), m_ini(ini), m_bShowProgress(bShowProgress), m_started(started) {}

    // The task of the run. Its fields are shared with the user interface: use the locked accessors
    // or hold Task().Lock(); log with Task().AddLog.
    CTaskItem& Task() const { return m_worker.Task(); }
    CTaskWorker& Worker() const { return m_worker; }
    const SIniSettings& Ini() const { return m_ini; }
    // When the run was started, by the clock of the files' change times: a file that changed at or
    // after it was not there when the run began (platform/FileChangeClock.h).
    const timespec& Started() const { return m_started; }

    // A failed step: the closing steps call the notice script.
    void SetFailed() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }

    // The stop check of a body, made between rows, statements, blocks and files. True once the
    // body must end: from the quit message (a stop) or the revocation on. The first time it says
    // so, the run's connections are shut down. A step the stop cut logs kStepStoppedLine
    // (RunStopLines.h); the cycle ends the run with its closing line, whatever the body returns.
    bool StopRequested();
    // True once StopRequested said so; asks nothing.
    bool Stopped() const { return m_bStopped; }
    // What a stop would leave from now on, for the run's closing line (kNothingKeptOutcome until
    // the body says otherwise).
    void SetStopOutcome(std::string outcome) { m_worker.SetStopOutcome(std::move(outcome)); }
    // The pause of nDelay milliseconds before a row, statement or batch; nothing when it is 0 or
    // less. A stop request cuts it short.
    void Delay();
    // The run's progress in percent, shown only when the program options ask for it (the
    // routines that can be stopped during a run).
    void SetProgress(std::int32_t percent);

private:
    CTaskWorker& m_worker;
    SIniSettings m_ini;
    bool m_bShowProgress;
    bool m_bStopped = false;
    bool m_bFailed = false;
    timespec m_started;
};
