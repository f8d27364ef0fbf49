#pragma once
// Plays the user on a dialog found by control ids: typing, clicking, choosing list items.

#include "platform/ui/ControlId.h"

#include <QString>

class QWidget;

namespace testsupport {

// Shows the window (its first show fills the controls) and waits until it is exposed.
void ShowWindow(QWidget& window);
// Replaces the text of an edit (line, plain text or the edit of an editable combo) by typing.
void TypeInto(QWidget& window, int id, const QString& text);
// A mouse click on a button, check box or radio button.
void ClickOn(QWidget& window, int id);
// The text an edit or label shows.
QString TextOf(QWidget& window, int id);
bool IsChecked(QWidget& window, int id);
bool IsEnabled(QWidget& window, int id);
// The id of the control that has (or gets, when the window is active) the keyboard focus.
int FocusedId(QWidget& window);

} // namespace testsupport
