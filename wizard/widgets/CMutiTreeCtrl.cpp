/*
 * A tree that toggles three-state check marks itself on a click on a check box and on Space,
 * leaving the storing and spreading of marks to the treecheck helpers. The mouse handlers find the
 * hit through CheckBoxRect, which asks the style where it would place a check indicator within the
 * item's row.
 */
#include "wizard/widgets/CMutiTreeCtrl.h"

#include "wizard/pickers/TreeCheckStates.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

CMutiTreeCtrl::CMutiTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
}

void CMutiTreeCtrl::SetCheckState(QTreeWidgetItem* item, int state, bool propagateDown) {
    treecheck::SetCheckState(item, state, propagateDown);
}

int CMutiTreeCtrl::GetCheckState(const QTreeWidgetItem* item) {
    return treecheck::GetCheckState(item);
}

QRect CMutiTreeCtrl::CheckBoxRect(const QTreeWidgetItem* item) const {
    // An item in state kNone has no check box, so no point lies on it.
    if (GetCheckState(item) == treecheck::kNone)
        return {};
    const QModelIndex index = indexFromItem(item);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    // Flagging a check indicator makes the style report where one would sit inside the item's
    // visual rect.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

bool CMutiTreeCtrl::IsOnCheckBox(const QPoint& pos) const {
    const QTreeWidgetItem* item = itemAt(pos);
    return item && CheckBoxRect(item).contains(pos);
}

void CMutiTreeCtrl::Toggle(QTreeWidgetItem* item) {
    const int state = GetCheckState(item);
    // Items without a mark are left unchanged.
    if (state != treecheck::kNone)
        SetCheckState(item, treecheck::ToggledCheckState(state));
}

void CMutiTreeCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // Space is consumed even when the current item has no mark, so the base class never handles
    // it.
    Toggle(currentItem());
    event->accept();
}

void CMutiTreeCtrl::mousePressEvent(QMouseEvent* event) {
    // The hit item is made current first, so a later Space acts on it. The base handler still runs
    // afterwards, so the press selects the row as usual.
    if (event->button() == Qt::LeftButton && IsOnCheckBox(event->position().toPoint())) {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        setCurrentItem(item);
        Toggle(item);
    }
    QTreeWidget::mousePressEvent(event);
}

void CMutiTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a quick double click on a check box has toggled it already (its press
    // event comes first); it neither expands nor collapses the item.
    if (event->button() == Qt::LeftButton && IsOnCheckBox(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}
