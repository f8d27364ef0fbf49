#pragma once
// Window managers cut a title that does not fit the title bar beside its icon and buttons; a
// small dialog is made wide enough to show its whole title.

#include <QString>

class QMessageBox;
class QWidget;

namespace platform::ui {

// The width a window needs to show `title` in its title bar.
int TitleBarWidth(const QWidget& window, const QString& title);

// Raises the window's minimum width to TitleBarWidth of its title.
void FitWidthToTitle(QWidget& window);
// The same for a message box, whose own layout decides its width.
void FitWidthToTitle(QMessageBox& box);

} // namespace platform::ui
