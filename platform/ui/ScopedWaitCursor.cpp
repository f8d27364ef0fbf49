/*
 * Pairs the constructor's WaitCursor::Begin with exactly one WaitCursor::End, from End or the
 * destructor, whichever runs first.
 */
#include "platform/ui/ScopedWaitCursor.h"

namespace platform::ui {

ScopedWaitCursor::ScopedWaitCursor(QWidget* window, WaitCursor::Kind kind) : m_window(window) {
    WaitCursor::Begin(m_window, kind);
}

ScopedWaitCursor::~ScopedWaitCursor() {
    End();
}

void ScopedWaitCursor::End() {
    if (!m_shown)
        return;
    m_shown = false;
    WaitCursor::End(m_window);
}

} // namespace platform::ui
