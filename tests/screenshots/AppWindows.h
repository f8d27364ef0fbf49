#pragma once
// The desktop program's windows with sample data, for the screenshots.

#include "SaveShot.h"

#include <QString>

#include <functional>

class QWidget;

namespace screenshots {

// The main window (with tasks and empty), the splash, the login, the ask-auto-run question, the
// About box and the service dialog. False when any file could not be written.
bool SaveAppWindows(const SaveShot& save);

} // namespace screenshots
