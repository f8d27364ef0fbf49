#pragma once
// A window of the program's own that the user reads beside the dialogs (the help, a text file).
// While a dialog runs modally, every other window is blocked: it takes no input and cannot be
// raised. A window shown here becomes a child window of the dialog that is modal now, which keeps
// it above that dialog and open to input while the dialog stays open. When that dialog closes,
// the window stays open and moves to the modal dialog below it, or stands alone when none is left.

class QWidget;

namespace platform::ui {

// Shows, raises and activates the window (a top-level window, Qt::Window) beside the modal dialog
// of the moment.
void ShowBesideModal(QWidget* window);

} // namespace platform::ui
