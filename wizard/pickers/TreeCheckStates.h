#pragma once
// The three check states of a tree's items and how a change spreads through the tree. An item
// carries no check mark (0), or is unchecked (1), partly checked (2: some of its descendants are
// checked) or checked (3). Setting a state passes it down to every descendant and recomputes the
// ancestors: an ancestor is checked only when its whole subtree is, unchecked only when its whole
// subtree is, partly checked otherwise. Items without a check mark are left alone by both walks.

class QTreeWidgetItem;

namespace treecheck {

constexpr int kNone = 0;
constexpr int kUnchecked = 1;
constexpr int kPartly = 2;
constexpr int kChecked = 3;

// The item's state, 0 for an item without a check mark or no item.
int GetCheckState(const QTreeWidgetItem* item);
// Shows `state` on the item alone (0 takes the check mark away).
void ShowCheckState(QTreeWidgetItem* item, int state);

// Sets the item's state; a state from 1 to 3 then goes down to its descendants (when
// `propagateDown`) and up to its ancestors.
void SetCheckState(QTreeWidgetItem* item, int state, bool propagateDown = true);
// Gives every descendant that carries a check mark the state, depth first.
void SetChildrenCheckState(QTreeWidgetItem* item, int state);
// Recomputes the ancestors after the item changed to `state`.
void UpdateParentCheckState(QTreeWidgetItem* item, int state);

// What a click or Space makes of a state: checked becomes unchecked, unchecked or partly checked
// becomes checked; an item without a check mark stays without.
int ToggledCheckState(int state);

} // namespace treecheck
