#pragma once
// The SQL wait cursor of a window that talks to a server. Always used as a pair around the work;
// EndConnectCursor on every way out of it, failures included. Nothing happens without a user
// interface (platform/WaitCursor.h).

#include "platform/WaitCursor.h"

void BeginConnectCursor(platform::WindowHandle window);
void EndConnectCursor(platform::WindowHandle window);
