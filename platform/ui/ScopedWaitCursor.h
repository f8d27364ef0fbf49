#pragma once
// The wait cursor over a window for the life of the object, or until End, whichever comes first:
// a window ends it before it shows a message box, so that the box has the normal cursor. The
// plain kind covers a window's own slow work, the SQL kind a wait for a server. It shows only
// where the user interface installed the cursor hooks (QtWaitCursor.h).

#include "platform/WaitCursor.h"

class QWidget;

namespace platform::ui {

class ScopedWaitCursor {
public:
    explicit ScopedWaitCursor(QWidget* window, WaitCursor::Kind kind = WaitCursor::Kind::Standard);
    ~ScopedWaitCursor();
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

    // Takes the cursor away now; later calls, and the destructor, do nothing.
    void End();

private:
    QWidget* m_window;
    bool m_shown = true;
};

} // namespace platform::ui
