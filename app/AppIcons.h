#pragma once
// The program's pictures from res/ (built into the program as Qt resources).

#include <QIcon>
#include <QPixmap>

// The program icon at every size it has.
QIcon AppIcon();
// A toolbar picture by name ("new", "start", ...), 32 px.
QIcon CommandIcon(const char* name);
// The splash picture.
QPixmap SplashPicture();
