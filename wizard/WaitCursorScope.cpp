/*
 * Wraps the platform wait cursor for one window, using the flag m_shown so that End and the
 * destructor end it at most once.
 */
#include "wizard/WaitCursorScope.h"

#include "platform/WaitCursor.h"

WaitCursorScope::WaitCursorScope(QWidget* window) : m_window(window) {
    // The cursor starts in the constructor, and m_shown starts true to match.
    platform::WaitCursor::Begin(m_window, platform::WaitCursor::Kind::Standard);
}

WaitCursorScope::~WaitCursorScope() {
    // Calling End here means an early End, such as one made before a message box, leaves nothing
    // for destruction to undo.
    End();
}

void WaitCursorScope::End() {
    // A second End, or the destructor after an explicit End, returns here without calling the
    // platform again.
    if (!m_shown)
        return;
    m_shown = false;
    platform::WaitCursor::End(m_window);
}
