#pragma once
// The size the main window opens with: the size the user left it at, else wide enough for every
// column of the task list; never larger than the screen's free area. The size is kept in
// $XDG_CONFIG_HOME/Dorvane/window.ini. A size the screen had to cut is cut only to be shown: a close
// after a start on a smaller screen keeps the size the user gave.

#include <QSize>

#include <optional>

// The remembered size when there is one, else `needed`; either bounded by `screen` (an empty
// screen size bounds nothing).
QSize MainWindowSize(const std::optional<QSize>& remembered, const QSize& needed, const QSize& screen);

// The size to keep at a close: the window's size when the user changed it since it opened at
// `opened`, else the size kept before (none: nothing to keep).
std::optional<QSize> SizeToRemember(const std::optional<QSize>& remembered, const QSize& opened,
                                    const QSize& atClose);

// The size kept at the last close, if any.
std::optional<QSize> RememberedMainWindowSize();
void RememberMainWindowSize(const QSize& size);
