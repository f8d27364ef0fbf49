#pragma once
// Whether the desktop program can open its windows on the X display it was given, asked before the
// widget kit starts: the kit ends the process (abort) on a display it cannot reach, and waits for
// ever on one that takes the connection and never answers.

#include <string>

namespace platform::ui {

// The longest wait for a display's answer, in seconds.
inline constexpr int kX11AnswerSeconds = 5;

// What stands in the way of the X display the widget kit would connect to: the display of $DISPLAY
// when the kit would use X (no other platform is asked for in $QT_QPA_PLATFORM, and no
// $WAYLAND_DISPLAY is set, unless "xcb" is asked for). `display` is "" when nothing does.
struct X11DisplayTrouble {
    std::string display;
    bool silent = false; // it took the connection but did not answer within kX11AnswerSeconds
};

// Connects to that display in a child process and waits at most kX11AnswerSeconds for its answer.
X11DisplayTrouble CheckX11Display();

} // namespace platform::ui
