#pragma once
// How the desktop program says what its start found (engine/RunnerStart.h): in message boxes
// without an owner window. A file that could not be read is named with what the program does
// without it and where its original is kept; a refusal says why the program cannot start.

#include "engine/RunnerStart.h"
#include "model/SharedFileSave.h"

#include <QString>

class DesktopStartVoice : public RunnerVoice {
public:
    void SayRefusal(const SStartRefusal& refusal) override;
    void SayStart(const SStartResult& result) override;
    int WaitForTurn(const platform::RunnerLock::Holder& holder) override;
    // A SIGTERM (or SIGHUP) since the program started (TerminationSignal).
    bool StopAsked() override;

private:
    WaitForEditor m_waitForEditor; // a member's save holds the folder a moment
};

// The start's message on the files that could not be read: one paragraph for each, naming it, what
// the program does without it and where its original is kept (nothing is kept when the program
// only shows the tasks another runner runs). Empty when every file was read (or is missing).
QString StartupFilesNotice(const SUnreadDataFiles& files, bool onlyShown = false);
