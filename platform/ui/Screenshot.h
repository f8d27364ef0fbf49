#pragma once
// Renders a window into a PNG file the way it looks on screen (also offscreen): the widget is
// shown when it is not yet, laid out, and grabbed with its frame-less contents.

#include <QString>

class QWidget;

namespace platform::ui {

// Returns false when the file could not be written.
bool SaveScreenshot(QWidget& widget, const QString& pngPath);

} // namespace platform::ui
