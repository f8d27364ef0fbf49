// The three-state tree as the user works it: clicks on check boxes and labels and Space, with the
// states they leave on a database and its tables, and the routine that spreads a state.

#include "support/ui/wizard/WizardTestSupport.h"

#include "wizard/pickers/TreeCheckStates.h"
#include "wizard/widgets/CMutiTreeCtrl.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two databases: "shop" with three tables, "empty" with none.
struct Tree {
    Tree() {
        // The tree is sized and shown so that rows have real positions for the mouse clicks in Do.
        tree.resize(300, 200);
        shop = new QTreeWidgetItem(&tree, QStringList{"shop"});
        // Each item is given a state with ShowCheckState. Items without one stay at kNone and are
        // not counted, as the last test shows.
        treecheck::ShowCheckState(shop, treecheck::kUnchecked);
        for (const char* name : {"orders", "customers", "items"}) {
            auto* table = new QTreeWidgetItem(shop, QStringList{name});
            treecheck::ShowCheckState(table, treecheck::kUnchecked);
        }
        empty = new QTreeWidgetItem(&tree, QStringList{"empty"});
        treecheck::ShowCheckState(empty, treecheck::kUnchecked);
        tree.expandAll();
        tree.show();
    }
    // "shop 2 [3 1 1] empty 1"
    std::string States() const {
        std::string text = "shop " + std::to_string(CMutiTreeCtrl::GetCheckState(shop)) + " [";
        for (int i = 0; i < shop->childCount(); ++i)
            text += (i ? " " : "") + std::to_string(CMutiTreeCtrl::GetCheckState(shop->child(i)));
        return text + "] empty " + std::to_string(CMutiTreeCtrl::GetCheckState(empty));
    }
    CMutiTreeCtrl tree;
    QTreeWidgetItem* shop;
    QTreeWidgetItem* empty;
};

enum class Act { ClickBox, ClickLabel, Space };

struct Step {
    Act act;
    int item; // -1 shop, -2 empty, 0.. a table of shop
};

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    const char* states;
    int current; // the item that ends as the current one (-3: none)
};

QTreeWidgetItem* ItemOf(const Tree& t, int item) {
    return item == -1 ? t.shop : item == -2 ? t.empty : t.shop->child(item);
}

// ClickBox hits the centre of the item's check box. ClickLabel hits near the right end of the row,
// away from the box. Space acts on the current item, and step.item is not used for it.
void Do(Tree& t, const Step& step) {
    QTreeWidgetItem* item = ItemOf(t, step.item);
    QWidget* viewport = t.tree.viewport();
    switch (step.act) {
    case Act::ClickBox:
        QTest::mouseClick(viewport, Qt::LeftButton, {}, t.tree.CheckBoxRect(item).center());
        break;
    case Act::ClickLabel: {
        const QRect row = t.tree.visualItemRect(item);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(row.right() - 4, row.center().y()));
        break;
    }
    case Act::Space:
        t.tree.setFocus();
        QTest::keyClick(&t.tree, Qt::Key_Space);
        break;
    }
}

// Each case starts from a new tree with every item unchecked. The states are written as the
// numbers GetCheckState returns, in the format States builds.
const ClickCase kClicks[] = {
    {"OneTableMakesTheDatabasePartly", {{Act::ClickBox, 1}}, "shop 2 [1 3 1] empty 1", 1},
    {"AllTablesMakeItChecked",
     {{Act::ClickBox, 0}, {Act::ClickBox, 1}, {Act::ClickBox, 2}},
     "shop 3 [3 3 3] empty 1",
     2},
    {"ClearingOneOfAllMakesItPartly", {{Act::ClickBox, -1}, {Act::ClickBox, 2}}, "shop 2 [3 3 1] empty 1", 2},
    {"ClearingTheLastCheckedMakesItUnchecked",
     {{Act::ClickBox, 0}, {Act::ClickBox, 0}},
     "shop 1 [1 1 1] empty 1",
     0},
    {"APartlyDatabaseClickedChecksEverythingAndAgainClearsIt",
     {{Act::ClickBox, 1}, {Act::ClickBox, -1}, {Act::ClickBox, -1}},
     "shop 1 [1 1 1] empty 1",
     -1},
    {"PartlyDatabaseClickedOnceIsChecked",
     {{Act::ClickBox, 1}, {Act::ClickBox, -1}},
     "shop 3 [3 3 3] empty 1",
     -1},
    {"ADatabaseWithoutTablesToggles", {{Act::ClickBox, -2}}, "shop 1 [1 1 1] empty 3", -2},
    {"TheLabelOnlySelects", {{Act::ClickLabel, 1}, {Act::ClickLabel, -1}}, "shop 1 [1 1 1] empty 1", -1},
    {"SpaceTogglesTheCurrentItem", {{Act::ClickLabel, 2}, {Act::Space, 0}}, "shop 2 [1 1 3] empty 1", 2},
    {"SpaceTwiceUndoes",
     {{Act::ClickLabel, -1}, {Act::Space, 0}, {Act::Space, 0}},
     "shop 1 [1 1 1] empty 1",
     -1},
    {"SpaceWithNoCurrentItemDoesNothing", {{Act::Space, 0}}, "shop 1 [1 1 1] empty 1", -3},
};

class TreeClicks : public testsupport::UiTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(TreeClicks, LeaveTheStatesOfTheTable) {
    Tree t;
    // No item is current at the start, so a Space sent before any click finds nothing to act on.
    t.tree.setCurrentItem(nullptr);
    for (const Step& step : GetParam().steps)
        Do(t, step);
    EXPECT_EQ(t.States(), GetParam().states);
    const int current = GetParam().current;
    EXPECT_EQ(t.tree.currentItem(), current == -3 ? nullptr : ItemOf(t, current));
}

// The test name comes from the case's name, so each of these names must be a valid test name.
INSTANTIATE_TEST_SUITE_P(Tree, TreeClicks, testing::ValuesIn(kClicks),
                         [](const auto& test) { return std::string(test.param.name); });

using TreeKeys = testsupport::UiTest;

TEST_F(TreeKeys, SpaceIsConsumedAndOtherKeysMoveTheCaret) {
    Tree t;
    t.tree.setFocus();
    t.tree.setCurrentItem(t.shop);
    QTest::keyClick(&t.tree, Qt::Key_Down);
    EXPECT_EQ(t.tree.currentItem(), t.shop->child(0));
    // Space toggles the current table and is not passed on to move the current item.
    QTest::keyClick(&t.tree, Qt::Key_Space);
    EXPECT_EQ(t.tree.currentItem(), t.shop->child(0)); // Space neither moves nor selects elsewhere
    EXPECT_EQ(t.States(), "shop 2 [3 1 1] empty 1");
}

TEST(TreeCheckStates, TheToggleRule) {
    using namespace treecheck;
    EXPECT_EQ(ToggledCheckState(kChecked), kUnchecked);
    EXPECT_EQ(ToggledCheckState(kUnchecked), kChecked);
    // A partly checked item becomes checked, and an item with no mark stays at kNone.
    EXPECT_EQ(ToggledCheckState(kPartly), kChecked);
    EXPECT_EQ(ToggledCheckState(kNone), kNone);
}

TEST(TreeCheckStates, SettingASubtreeSettlesEveryAncestorAndLeavesUnmarkedItemsAlone) {
    // root > a > (a1, a2), root > b; a2 carries no mark.
    QTreeWidgetItem root(QStringList{"root"});
    auto* a = new QTreeWidgetItem(&root, QStringList{"a"});
    auto* a1 = new QTreeWidgetItem(a, QStringList{"a1"});
    auto* a2 = new QTreeWidgetItem(a, QStringList{"a2"});
    auto* b = new QTreeWidgetItem(&root, QStringList{"b"});
    for (QTreeWidgetItem* item : {&root, a, a1, b})
        treecheck::ShowCheckState(item, treecheck::kUnchecked);
    // By default the state is passed down to the item's children and each ancestor is worked out
    // again from its marked children.
    treecheck::SetCheckState(a1, treecheck::kChecked);
    EXPECT_EQ(treecheck::GetCheckState(a), treecheck::kChecked); // a2 has no mark and does not count
    EXPECT_EQ(treecheck::GetCheckState(&root), treecheck::kPartly);
    EXPECT_EQ(treecheck::GetCheckState(a2), treecheck::kNone);
    treecheck::SetCheckState(b, treecheck::kChecked);
    EXPECT_EQ(treecheck::GetCheckState(&root), treecheck::kChecked);
    // Unchecking the root passes down to every marked item, and a2, which has no mark, still stays
    // at kNone.
    treecheck::SetCheckState(&root, treecheck::kUnchecked);
    for (QTreeWidgetItem* item : {&root, a, a1, b})
        EXPECT_EQ(treecheck::GetCheckState(item), treecheck::kUnchecked);
    EXPECT_EQ(treecheck::GetCheckState(a2), treecheck::kNone);
    // Without passing down, only the ancestors follow.
    treecheck::SetCheckState(a, treecheck::kChecked, false);
    EXPECT_EQ(treecheck::GetCheckState(a1), treecheck::kUnchecked);
    EXPECT_EQ(treecheck::GetCheckState(&root), treecheck::kPartly);
}

} // namespace
