/*
 * Stop check, pause and progress of one run. The stop latches once the quit message is taken, and
 * connections are cut only that once.
 */
#include "engine/CTaskRun.h"

#include <chrono>

bool CTaskRun::StopRequested() {
    if (!m_bStopped && m_worker.TakeQuitMessage()) {
        m_bStopped = true;
        m_worker.CutConnections();
    }
    return m_bStopped;
}

void CTaskRun::Delay() {
    if (m_ini.nDelay > 0)
        m_worker.Pause(std::chrono::milliseconds(m_ini.nDelay));
}

void CTaskRun::SetProgress(std::int32_t percent) {
    if (m_bShowProgress)
        Task().SetTaskPercentage(percent);
}
