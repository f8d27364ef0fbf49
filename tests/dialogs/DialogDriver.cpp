/*
 * Drives a dialog in tests by control id: each helper finds the control through FindControl,
 * records a test failure if it is missing, and then acts according to its Qt widget type. Edits
 * are cleared before simulated typing, and reads of an unknown widget type give an empty string.
 */
#include "DialogDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

using platform::ui::FindControl;

namespace {

// Uses EXPECT rather than ASSERT, so the test goes on and the caller receives null and has to
// check for it.
QWidget* Control(QWidget& window, int id) {
    QWidget* control = FindControl(&window, id);
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

} // namespace

void ShowWindow(QWidget& window) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void TypeInto(QWidget& window, int id, const QString& text) {
    QWidget* control = Control(window, id);
    // An editable combo is typed into through its line edit; a non-editable one has none, so
    // control becomes null and the assert below stops the helper.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        control = combo->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->clear();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->clear();
    ASSERT_NE(control, nullptr);
    QTest::keyClicks(control, text);
}

void ClickOn(QWidget& window, int id) {
    auto* button = qobject_cast<QAbstractButton*>(Control(window, id));
    ASSERT_NE(button, nullptr) << "control " << id << " is no button";
    // Clicks at the centre so that the press lands inside the button's area.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QString TextOf(QWidget& window, int id) {
    QWidget* control = Control(window, id);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return {};
}

bool IsChecked(QWidget& window, int id) {
    auto* button = qobject_cast<QAbstractButton*>(Control(window, id));
    // A missing control or one that is not a button reads as unchecked.
    return button && button->isChecked();
}

bool IsEnabled(QWidget& window, int id) {
    QWidget* control = Control(window, id);
    return control && control->isEnabled();
}

int FocusedId(QWidget& window) {
    QWidget* focus = window.focusWidget();
    // The line edit inside an editable combo stands for the combo.
    while (focus && platform::ui::ControlIdOf(*focus) == 0 && focus != &window)
        focus = focus->parentWidget();
    // The climb stops at the window, so focus on a child with no id and no ancestor with an id
    // yields the window's own id; no focus gives zero.
    return focus ? platform::ui::ControlIdOf(*focus) : 0;
}

} // namespace testsupport
