#pragma once
// Whether the desktop program can open its windows on the X display it was given, asked before the
// widget kit starts: the kit ends the process (abort) on a display it cannot reach.

#include <string>

namespace platform::ui {

// The X display the widget kit would connect to when none can be reached, else "": the display of
// $DISPLAY when the kit would use X (no other platform is asked for in $QT_QPA_PLATFORM, and no
// $WAYLAND_DISPLAY is set, unless "xcb" is asked for) and a connection to it fails.
std::string UnreachableX11Display();

} // namespace platform::ui
