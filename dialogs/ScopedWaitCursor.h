#pragma once
// The standard wait cursor of a window for the life of the object.

#include "platform/WaitCursor.h"

class ScopedWaitCursor {
public:
    explicit ScopedWaitCursor(platform::WindowHandle window) : m_window(window) {
        platform::WaitCursor::Begin(m_window, platform::WaitCursor::Kind::Standard);
    }
    ~ScopedWaitCursor() { platform::WaitCursor::End(m_window); }
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;

private:
    platform::WindowHandle m_window;
};
