/*
 * Translates Qt's CheckStateRole to the ints 0 to 3 and spreads a change through the tree.
 * SetCheckState shows the state, passes it down with SetChildrenCheckState and then up with
 * UpdateParentCheckState. Every mark here is written through ShowCheckState.
 */
#include "wizard/pickers/TreeCheckStates.h"

#include <QTreeWidgetItem>

namespace treecheck {

int GetCheckState(const QTreeWidgetItem* item) {
    if (!item)
        return kNone;
    const QVariant shown = item->data(0, Qt::CheckStateRole);
    if (!shown.isValid())
        return kNone;
    // An item never given a mark has no valid CheckStateRole data and reads as kNone.
    switch (shown.value<Qt::CheckState>()) {
    case Qt::Unchecked:
        return kUnchecked;
    case Qt::PartiallyChecked:
        return kPartly;
    case Qt::Checked:
        return kChecked;
    }
    return kNone;
}

void ShowCheckState(QTreeWidgetItem* item, int state) {
    // The marks change only through these rules, never by the view's own two-state toggling.
    if (item->flags() & Qt::ItemIsUserCheckable)
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    switch (state) {
    case kUnchecked:
        item->setData(0, Qt::CheckStateRole, Qt::Unchecked);
        break;
    case kPartly:
        item->setData(0, Qt::CheckStateRole, Qt::PartiallyChecked);
        break;
    case kChecked:
        item->setData(0, Qt::CheckStateRole, Qt::Checked);
        break;
    default:
        item->setData(0, Qt::CheckStateRole, QVariant());
        break;
    }
}

void SetCheckState(QTreeWidgetItem* item, int state, bool propagateDown) {
    if (!item)
        return;
    ShowCheckState(item, state);
    // A state of 0, or one out of range, only changes this item's mark; the items around it are
    // untouched.
    if (state < kUnchecked || state > kChecked)
        return;
    if (propagateDown)
        SetChildrenCheckState(item, state);
    UpdateParentCheckState(item, state);
}

void SetChildrenCheckState(QTreeWidgetItem* item, int state) {
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        // Unmarked children are skipped, but their own descendants are still visited.
        if (GetCheckState(child) != kNone)
            ShowCheckState(child, state);
        SetChildrenCheckState(child, state);
    }
}

void UpdateParentCheckState(QTreeWidgetItem* item, int state) {
    for (QTreeWidgetItem* parent = item->parent(); parent; item = parent, parent = parent->parent()) {
        bool allEqual = true;
        // Example: after one child is set checked while a sibling is unchecked, that sibling
        // breaks allEqual and every marked ancestor turns partly. If all the children match, the
        // parent takes the state and the walk goes one level up.
        for (int i = 0; i < parent->childCount() && allEqual; ++i) {
            const int sibling = GetCheckState(parent->child(i));
            allEqual = sibling == kNone || sibling == state;
        }
        if (!allEqual) {
            for (QTreeWidgetItem* up = parent; up; up = up->parent())
                if (GetCheckState(up) != kNone)
                    ShowCheckState(up, kPartly);
            return;
        }
        if (GetCheckState(parent) != kNone)
            ShowCheckState(parent, state);
    }
}

int ToggledCheckState(int state) {
    if (state == kNone)
        return kNone;
    // Partly goes to checked, so one click on a mixed node checks all of it.
    return state == kChecked ? kUnchecked : kChecked;
}

} // namespace treecheck
