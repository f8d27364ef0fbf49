#pragma once
// The program's pictures from res/ (built into the program as Qt resources).

#include <QIcon>
#include <QPixmap>

// The program icon at every size it has.
QIcon AppIcon();
// A toolbar picture by name ("new", "start", ...), 32 px.
QIcon CommandIcon(const char* name);
// The picture of a task row, 18 and 32 px.
QIcon TaskIcon();
// The picture of a log line's type: 0 information, 1 warning, anything else error.
QIcon LogTypeIcon(int type);
// The splash picture.
QPixmap SplashPicture();
