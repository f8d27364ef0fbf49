/*
 * Shows the widget if it is hidden, lets pending events lay it out, makes the PNG's folder, and
 * then saves a grab of the widget.
 */
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace platform::ui {

bool SaveScreenshot(QWidget& widget, const QString& pngPath) {
    if (!widget.isVisible())
        widget.show();
    QApplication::processEvents();
    if (!QDir().mkpath(QFileInfo(pngPath).absolutePath()))
        return false;
    return widget.grab().save(pngPath, "PNG");
}

} // namespace platform::ui
