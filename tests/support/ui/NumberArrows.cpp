/*
 * Finds the tool buttons that show a DigitsEdit's step arrows and clicks them the way a user
 * would, reporting the field's text afterwards.
 */
#include "support/ui/NumberArrows.h"

#include "dialogs/DigitsEdit.h"
#include "platform/ui/ControlId.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

namespace testsupport {

QToolButton* NumberArrow(const DigitsEdit& edit, bool up) {
    const QAction* arrow = up ? edit.StepUpArrow() : edit.StepDownArrow();
    // The button is recognised by its default action being the field's up or down arrow action.
    for (QToolButton* button : edit.findChildren<QToolButton*>())
        if (button->defaultAction() == arrow)
            return button;
    return nullptr;
}

QString ClickNumberArrow(QWidget& within, int id, bool up) {
    auto* edit = platform::ui::FindControl<DigitsEdit>(&within, id);
    QToolButton* arrow = edit ? NumberArrow(*edit, up) : nullptr;
    if (!arrow)
        return QStringLiteral("no number field");
    // QTest::mouseClick delivers the press and release before returning, so the text read next
    // already shows the step.
    QTest::mouseClick(arrow, Qt::LeftButton);
    return edit->text();
}

} // namespace testsupport
