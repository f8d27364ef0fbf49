/*
 * Drives the tabbed property sheet through real clicks and key presses and compares the page
 * callbacks it logs, each written as callback and page id, e.g. "kill 10". The four pages have ids
 * 10 to 40. A page is initialised only when first shown. Leaving a page asks that page first, and
 * a refusal keeps it. OK and Cancel are told only to pages that were shown.
 */
#include "SheetFixture.h"

#include "platform/ui/ControlId.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

using namespace platform::ui;
using testing::ElementsAre;

namespace testsupport {
namespace {

class TabsTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        Build(PropertySheet::Mode::Tabs);
        Show();
    }
    // The sheet holds a single QTabWidget; its bar is what the user clicks.
    QTabBar* Tabs() { return sheet->findChild<QTabWidget*>()->tabBar(); }
    // Chooses a tab as a user's click does.
    void ChooseTab(int index) {
        QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(index).center());
    }
    // The sheet hides when it ends, so visibility tells whether it is still open.
    bool Ended() const { return !sheet->isVisible(); }
};

TEST_F(TabsTest, ShowsOneTabPerPageWithOkCancelHelpAndNoApply) {
    ASSERT_EQ(Tabs()->count(), 4);
    EXPECT_EQ(Tabs()->tabText(2), QStringLiteral("Page 30"));
    EXPECT_NE(FindControl<QPushButton>(sheet.get(), IDOK), nullptr);
    EXPECT_NE(FindControl<QPushButton>(sheet.get(), IDCANCEL), nullptr);
    EXPECT_NE(FindControl<QPushButton>(sheet.get(), IDHELP), nullptr);
    EXPECT_EQ(sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply), nullptr);
    // Only the first page is initialised and activated when the sheet appears.
    EXPECT_THAT(TakeLog(), ElementsAre("init 10", "set 10"));
}

TEST_F(TabsTest, ChoosingATabLeavesTheCurrentPageFirst) {
    TakeLog();
    ChooseTab(2);
    EXPECT_EQ(Active(), 2);
    EXPECT_TRUE(Page(2).isVisible());
    ChooseTab(0);
    // Page 30 is initialised once; returning to page 10 only activates it again.
    EXPECT_THAT(TakeLog(), ElementsAre("kill 10", "init 30", "set 30", "kill 30", "set 10"));
}

TEST_F(TabsTest, KillActiveRefusalKeepsTheTab) {
    TakeLog();
    Page(0).acceptKill = false;
    ChooseTab(1);
    EXPECT_EQ(Active(), 0);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_TRUE(Page(0).isVisible());
    // The target page is never created when the current page refuses to be left.
    EXPECT_FALSE(Page(1).IsCreated());
    EXPECT_THAT(TakeLog(), ElementsAre("kill 10"));
}

TEST_F(TabsTest, OkAsksOnlyTheCurrentPageThenTellsEveryShownPage) {
    ChooseTab(2);
    TakeLog();
    QTest::mouseClick(FindControl<QPushButton>(sheet.get(), IDOK), Qt::LeftButton);
    EXPECT_TRUE(Ended());
    // Clicking OK ends the sheet with IDOK as its result.
    EXPECT_EQ(sheet->result(), IDOK);
    // Pages 20 and 40 were never shown: they are not asked to store anything.
    EXPECT_THAT(TakeLog(), ElementsAre("kill 30", "ok 10", "ok 30"));
}

TEST_F(TabsTest, OkRefusedByTheCurrentPageKeepsTheSheetOpenOnIt) {
    ChooseTab(1);
    Page(1).acceptKill = false;
    TakeLog();
    QTest::keyClick(Page(1).edit, Qt::Key_Return); // Enter presses the default button, OK
    EXPECT_FALSE(Ended());
    EXPECT_EQ(Active(), 1);
    // Only the refusing page was asked, and no page was told OK.
    EXPECT_THAT(TakeLog(), ElementsAre("kill 20"));
}

TEST_F(TabsTest, CancelTellsEveryShownPageAndEndsWithCancel) {
    ChooseTab(3);
    TakeLog();
    sheet->close(); // the close box counts as Cancel
    EXPECT_TRUE(Ended());
    EXPECT_EQ(sheet->result(), IDCANCEL);
    // Only the current page is asked whether it may cancel; then every page that was shown is
    // told, in page order.
    EXPECT_THAT(TakeLog(), ElementsAre("query-cancel 40", "cancel 10", "cancel 40"));
}

TEST_F(TabsTest, SetActivePageRunsTheSameProtocolAsATabClick) {
    TakeLog();
    EXPECT_TRUE(sheet->SetActivePage(&Page(3)));
    EXPECT_EQ(Tabs()->currentIndex(), 3);
    Page(3).acceptKill = false;
    // An index works as well as a page pointer, and a refusal returns false.
    EXPECT_FALSE(sheet->SetActivePage(0));
    EXPECT_THAT(TakeLog(), ElementsAre("kill 10", "init 40", "set 40", "kill 40"));
}

TEST_F(TabsTest, ControlsAreFoundInsideTheirOwnPage) {
    EXPECT_EQ(FindControl<QLineEdit>(&Page(1), 1020), Page(1).edit);
    // The search stays within the given page, so page 10 has no control 1020.
    EXPECT_EQ(FindControl<QLineEdit>(&Page(0), 1020), nullptr);
}

} // namespace
} // namespace testsupport
