/*
 * Builds a snapshot for change detection by visiting every widget below a root in findChildren
 * order and adding one text per value-holding control or row. Values are joined with the control
 * character 0x1e and row fields with 0x1f, so the whole snapshot compares as one plain string.
 */
#include "platform/ui/InputState.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace platform::ui {

namespace {

// One list or tree row: its text, 0x1f, the check state as text (empty when the row has no check
// role), then "+" or "-" for selection.
QString ItemState(const QString& text, const QVariant& check, bool selected) {
    return text + u'\x1f' + check.toString() + (selected ? QStringLiteral("+") : QStringLiteral("-"));
}

// Tree rows always record "-" for selection and are walked depth-first, so children follow their
// parent, collapsed or not.
void AddTreeItem(QStringList& values, const QTreeWidgetItem& item) {
    values << ItemState(item.text(0), item.data(0, Qt::CheckStateRole), false);
    for (int i = 0; i < item.childCount(); ++i)
        AddTreeItem(values, *item.child(i));
}

// The value of one control; nothing for a widget that holds no value.
void AddControl(QStringList& values, const QWidget& widget) {
    // findChildren also returns the line edits inside spin boxes and editable combo boxes, so such
    // a text may appear twice; it does so every time, which keeps two snapshots comparable.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        values << edit->text();
    } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(&widget)) {
        values << box->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(&widget)) {
        values << rich->toPlainText();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        values << combo->currentText();
    } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget)) {
        values << spin->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        // Buttons that are not checkable hold no value and add nothing.
        if (button->isCheckable())
            values << (button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    } else if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            values << ItemState(item->text(), item->data(Qt::CheckStateRole), item->isSelected());
        }
    } else if (const auto* tree = qobject_cast<const QTreeWidget*>(&widget)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            AddTreeItem(values, *tree->topLevelItem(i));
    }
}

} // namespace

// findChildren searches recursively, so controls in nested group boxes and pages are included.
QString InputState(const QWidget& root) {
    QStringList values;
    for (const QWidget* widget : root.findChildren<QWidget*>())
        AddControl(values, *widget);
    return values.join(u'\x1e');
}

} // namespace platform::ui
