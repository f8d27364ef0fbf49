/*
 * Makes a session change at construction and runs its undo at most once, through Restore or the
 * destructor.
 */
#include "mysql/CSessionChange.h"

CSessionChange::CSessionChange(bool active, const Step& change, Step undo)
    : m_undo(std::move(undo)), m_switched(!active || change()), m_pending(active && m_switched) {}

CSessionChange::~CSessionChange() {
    Restore();
}

bool CSessionChange::Restore() {
    if (!m_pending)
        return true;
    m_pending = false;
    return m_undo();
}
