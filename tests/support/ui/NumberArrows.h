#pragma once
// The arrows of a number field (dialogs/DigitsEdit.h) as the user clicks them.

#include <QString>

class DigitsEdit;
class QToolButton;
class QWidget;

namespace testsupport {

// The shown button of the field's up or down arrow; null when the field has none.
QToolButton* NumberArrow(const DigitsEdit& edit, bool up);

// Clicks the up or down arrow of the number field `id` below `within` and returns the field's text
// afterwards; "no number field" when there is no number field of that id.
QString ClickNumberArrow(QWidget& within, int id, bool up);

} // namespace testsupport
