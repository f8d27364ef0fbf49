#pragma once
// The desktop program's windows with sample data, for the screenshots.

#include <QString>

#include <functional>

class QWidget;

namespace screenshots {

using SaveFunction = std::function<bool(QWidget&, const char* name)>;

// The main window (with tasks and empty), the splash, the login, the ask-auto-run question, the
// About box and the service dialog. False when any file could not be written.
bool SaveAppWindows(const SaveFunction& save);

} // namespace screenshots
