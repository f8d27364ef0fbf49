#pragma once
// What the user can change in a window's controls, as one text: two texts of the same window differ
// exactly when a control shows another value. A window asks it to tell whether something was
// changed since a moment (a page shown, a dialog opened) before it drops what its controls hold.

#include <QString>

class QWidget;

namespace platform::ui {

// The values of every control below `root`, in the order the controls were made: the texts of line
// edits, text boxes, combo boxes and spin boxes, the check of check boxes and radio buttons, the
// text and check mark of every row of lists and trees, and the selection of a list's rows (a list
// may be chosen from by selection; a tree's choice is its check marks).
QString InputState(const QWidget& root);

} // namespace platform::ui
