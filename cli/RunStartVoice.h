#pragma once
// How dorvane-run says what its start found (engine/RunnerStart.h): one line on standard error for
// a refusal, and one while it waits for another run of its data folder. A data folder that the
// desktop program or dvnsvc runs is refused at once (they hold it until they stop). Runs of
// dorvane-run on one data folder take turns: a run holds the folder's runner lock from before it reads the
// history and the log list of the earlier runs until it has saved its own, so two runs started together (two
// cron lines of one minute) neither lose the other's entry or log. What the start read that could not be read
// is in the run's log (model/KeptDataFiles.h), which the run prints.

#include "engine/RunnerStart.h"

#include <csignal>

class RunStartVoice : public RunnerVoice {
public:
    // stopSignals: the signals that end a wait, blocked in the caller and taken here.
    explicit RunStartVoice(const sigset_t& stopSignals) : m_stopSignals(stopSignals) {}

    void SayRefusal(const SStartRefusal& refusal) override;
    void SayStart(const SStartResult&) override {}
    // Says once that it waits, naming the other run; then waits a tenth of a second for a stop signal.
    int WaitForTurn(const platform::RunnerLock::Holder& holder) override;

private:
    const sigset_t& m_stopSignals;
    bool m_toldWait = false;
};
