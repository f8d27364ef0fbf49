#pragma once
// The plain wait cursor over a window for as long as the object lives.

#include "platform/WaitCursor.h"

class BusyCursor {
public:
    explicit BusyCursor(platform::WindowHandle window) : m_window(window) {
        platform::WaitCursor::Begin(m_window, platform::WaitCursor::Kind::Standard);
    }
    ~BusyCursor() { platform::WaitCursor::End(m_window); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    platform::WindowHandle m_window;
};
