/*
 * Shows and removes a window's SQL wait cursor through platform::WaitCursor, using its Sql kind.
 */
#include "mysql/ConnectCursor.h"

void BeginConnectCursor(platform::WindowHandle window) {
    platform::WaitCursor::Begin(window, platform::WaitCursor::Kind::Sql);
}

void EndConnectCursor(platform::WindowHandle window) {
    platform::WaitCursor::End(window);
}
