/*
 * Single-column tree whose items carry check states kept by treecheck. A left click on an item's
 * check indicator toggles that item, and so does Space on the current item. Clicks elsewhere and
 * other keys get the normal QTreeWidget handling.
 */
#include "wizard/CMutiTreeCtrl.h"

#include "wizard/TreeCheckStates.h"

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

// Builds the style option the view would use for the item at pos, forces a check indicator onto it
// and asks the style where that indicator sits. Positions with no item, or items with no
// check-state data, never count.
bool CMutiTreeCtrl::IsOnCheckBox(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !index.data(Qt::CheckStateRole).isValid())
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    return box.contains(pos);
}

void CMutiTreeCtrl::Toggle(QTreeWidgetItem* item) {
    const int state = GetCheckState(item);
    // Items whose state is kNone have no check box and are left unchanged.
    if (state != treecheck::kNone)
        SetCheckState(item, treecheck::ToggledCheckState(state));
}

void CMutiTreeCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // Space is accepted here and never reaches QTreeWidget, so it toggles without any base key
    // handling.
    Toggle(currentItem());
    event->accept();
}

void CMutiTreeCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && IsOnCheckBox(event->position().toPoint())) {
        QTreeWidgetItem* item = itemAt(event->position().toPoint());
        setCurrentItem(item);
        Toggle(item);
    }
    // The base handler still runs after a toggle, so selection and focus follow the click as
    // usual.
    QTreeWidget::mousePressEvent(event);
}

void CMutiTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second click on a check box is a second toggle, not an expand.
    if (event->button() == Qt::LeftButton && IsOnCheckBox(event->position().toPoint())) {
        mousePressEvent(event);
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}
