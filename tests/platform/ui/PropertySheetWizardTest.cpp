/*
 * Drives the property sheet in wizard mode and compares the logged page callbacks, such as "next
 * 10" or "kill 20", with the expected protocol. Next and Back first ask the current page for a
 * target: -1 stays, 0 moves by one, and a page id jumps to that page. The current page must then
 * agree to be left, and the target to become active, before the switch happens. The wizard buttons
 * follow the flags set by the page or the caller, and disabled or hidden buttons ignore presses.
 * Finish and Cancel end the sheet with their own results.
 */
#include "SheetFixture.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/WizardHeader.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

using platform::ui::FindControl;
using platform::ui::PropertySheet;
using namespace platform::ui;
using testing::ElementsAre;
using testing::IsEmpty;

namespace testsupport {
namespace {

// Control ids of the wizard's Back, Next and Finish buttons, used with FindControl.
constexpr int kBack = 12323;
constexpr int kNext = 12324;
constexpr int kFinish = 12325;

class WizardTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        Build(PropertySheet::Mode::Wizard);
        Show();
    }
    QPushButton* Button(int id) { return FindControl<QPushButton>(sheet.get(), id); }
    bool Ended() const { return !sheet->isVisible(); }
};

TEST_F(WizardTest, FirstShowInitialisesAndActivatesOnlyTheStartPage) {
    EXPECT_THAT(TakeLog(), ElementsAre("init 10", "set 10"));
    EXPECT_EQ(Active(), 0);
    EXPECT_FALSE(Page(1).IsCreated());
}

struct NextCase {
    const char* name;
    int answer;      // what page 10 returns from OnWizardNext
    int activeAfter; // index
    // The callbacks expected after Next, in order.
    std::vector<std::string> log;
};

class WizardNextTest : public WizardTest, public testing::WithParamInterface<NextCase> {};

TEST_P(WizardNextTest, NextFollowsThePageAnswer) {
    TakeLog();
    Page(0).nextAnswer = GetParam().answer;
    sheet->PressNext();
    EXPECT_EQ(Active(), GetParam().activeAfter);
    EXPECT_EQ(TakeLog(), GetParam().log);
    EXPECT_FALSE(Ended());
}

// An answer that names no page, such as 77, counts as staying, like -1.
INSTANTIATE_TEST_SUITE_P(
    Answers, WizardNextTest,
    testing::Values(NextCase{"StayOnMinusOne", -1, 0, {"next 10"}},
                    NextCase{"NextOnZero", 0, 1, {"next 10", "kill 10", "init 20", "set 20"}},
                    NextCase{"JumpToPageId", 40, 3, {"next 10", "kill 10", "init 40", "set 40"}},
                    NextCase{"StayOnUnknownId", 77, 0, {"next 10"}}),
    [](const testing::TestParamInfo<NextCase>& test) { return test.param.name; });

TEST_F(WizardTest, InitDialogRunsOnceAndSetActiveOnEveryShow) {
    sheet->PressNext();
    sheet->PressBack();
    sheet->PressNext();
    // Page 20 is initialised only on its first visit; later visits log only set.
    EXPECT_THAT(TakeLog(), ElementsAre("init 10", "set 10", "next 10", "kill 10", "init 20", "set 20",
                                       "back 20", "kill 20", "set 10", "next 10", "kill 10", "set 20"));
}

TEST_F(WizardTest, BackFollowsThePageAnswer) {
    Page(0).nextAnswer = 40;
    sheet->PressNext();
    Page(3).backAnswer = -1;
    sheet->PressBack();
    // A Back answer of -1 keeps page 40.
    EXPECT_EQ(Active(), 3);
    Page(3).backAnswer = 20;
    sheet->PressBack();
    // Answer 20 jumps to the page with that id, at index 1.
    EXPECT_EQ(Active(), 1);
    sheet->PressBack();
    // With page 20 at its default answer, Back moves one page back.
    EXPECT_EQ(Active(), 0);
    sheet->PressBack(); // nothing before the first page
    EXPECT_EQ(Active(), 0);
}

TEST_F(WizardTest, KillActiveRefusalKeepsThePageAndLeavesTheTargetUntouched) {
    TakeLog();
    Page(0).acceptKill = false;
    sheet->PressNext();
    EXPECT_EQ(Active(), 0);
    EXPECT_THAT(TakeLog(), ElementsAre("next 10", "kill 10"));
    // The target is neither initialised nor activated.
    EXPECT_FALSE(Page(1).IsCreated());
    EXPECT_TRUE(Page(0).isVisible());
}

TEST_F(WizardTest, SetActiveRefusalKeepsThePreviousPage) {
    Page(1).acceptSetActive = false;
    sheet->PressNext();
    EXPECT_EQ(Active(), 0);
    EXPECT_TRUE(Page(0).isVisible());
    // When the target refuses to become active, the first page stays shown and the target stays
    // hidden.
    EXPECT_FALSE(Page(1).isVisible());
}

TEST_F(WizardTest, WizardButtonsFollowThePageFlags) {
    // Without PSWIZB_BACK, Back is disabled; Next shows, and Finish stays hidden without a finish
    // flag.
    sheet->SetWizardButtons(PSWIZB_NEXT);
    EXPECT_FALSE(Button(kBack)->isEnabled());
    EXPECT_TRUE(Button(kNext)->isVisible());
    EXPECT_FALSE(Button(kFinish)->isVisible());
    // A finish flag replaces Next with Finish, which becomes the default button.
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    EXPECT_TRUE(Button(kBack)->isEnabled());
    EXPECT_FALSE(Button(kNext)->isVisible());
    EXPECT_TRUE(Button(kFinish)->isVisible() && Button(kFinish)->isEnabled());
    EXPECT_TRUE(Button(kFinish)->isDefault());
    // PSWIZB_DISABLEDFINISH shows Finish but disables it.
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
    EXPECT_TRUE(Button(kFinish)->isVisible());
    EXPECT_FALSE(Button(kFinish)->isEnabled());
}

TEST_F(WizardTest, DisabledOrHiddenButtonsDoNothing) {
    TakeLog();
    sheet->SetWizardButtons(PSWIZB_NEXT); // no Back, Finish hidden
    sheet->PressBack();
    sheet->PressFinish();
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
    sheet->PressNext();
    sheet->PressFinish();
    // None of the four presses reached a page.
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_FALSE(Ended());
}

TEST_F(WizardTest, ClickingTheButtonsRunsTheProtocol) {
    // Page 20 sets its own buttons when it becomes active, which puts Finish in place of Next.
    Page(1).wizardButtons = PSWIZB_BACK | PSWIZB_FINISH;
    QTest::mouseClick(Button(kNext), Qt::LeftButton);
    EXPECT_EQ(Active(), 1);
    QTest::mouseClick(Button(kFinish), Qt::LeftButton);
    EXPECT_TRUE(Ended());
    // Finish ends with ID_WIZFINISH, not IDOK.
    EXPECT_EQ(sheet->result(), ID_WIZFINISH);
}

TEST_F(WizardTest, FinishRefusedStaysAndFinishAcceptedEndsWithoutOk) {
    sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    TakeLog();
    Page(0).acceptFinish = false;
    sheet->PressFinish();
    EXPECT_FALSE(Ended());
    Page(0).acceptFinish = true;
    sheet->PressFinish();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(sheet->result(), ID_WIZFINISH);
    // Each press asks the current page once, and no OK callbacks follow.
    EXPECT_THAT(TakeLog(), ElementsAre("finish 10", "finish 10"));
}

TEST_F(WizardTest, CancelAsksTheCurrentPageThenTellsEveryShownPage) {
    sheet->PressNext();
    TakeLog();
    Page(1).acceptCancel = false;
    sheet->PressCancel();
    EXPECT_FALSE(Ended());
    Page(1).acceptCancel = true;
    // Escape acts as Cancel.
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(sheet->result(), IDCANCEL);
    // The first refusal keeps the sheet open; after the second query, every page that was shown is
    // told to cancel.
    EXPECT_THAT(TakeLog(), ElementsAre("query-cancel 20", "query-cancel 20", "cancel 10", "cancel 20"));
}

TEST_F(WizardTest, HeaderShowsThePageTitleAndAWelcomePageShowsTheWatermark) {
    // A page without a header is shown as a welcome page, with the watermark beside it instead.
    Page(0).SetHeaderVisible(false);
    QPixmap watermark(40, 100);
    watermark.fill(Qt::darkBlue);
    sheet->SetWatermark(watermark);
    auto* header = sheet->findChild<WizardHeader*>();
    auto* mark = sheet->findChild<QLabel*>(QStringLiteral("watermark"));
    EXPECT_FALSE(header->isVisible());
    EXPECT_TRUE(mark->isVisible());

    Page(1).SetHeaderTitle(QStringLiteral("Source server"));
    Page(1).SetHeaderSubtitle(QStringLiteral("Where the databases are."));
    sheet->PressNext();
    EXPECT_TRUE(header->isVisible());
    // A page with a header hides the watermark.
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(header->Title(), QStringLiteral("Source server"));
    EXPECT_EQ(header->Subtitle(), QStringLiteral("Where the databases are."));
    sheet->PressNext();
    EXPECT_EQ(header->Title(), QStringLiteral("Page 30")); // no title: the caption
}

// F1 is the program's help key (HelpKey), the same in every window: the sheet leaves it alone.
TEST_F(WizardTest, HelpButtonEmitsHelpRequested) {
    QSignalSpy help(sheet.get(), &PropertySheet::HelpRequested);
    QTest::mouseClick(FindControl<QPushButton>(sheet.get(), IDHELP), Qt::LeftButton);
    QTest::keyClick(sheet.get(), Qt::Key_F1);
    // The button emits once, and F1 adds nothing.
    EXPECT_EQ(help.count(), 1);
}

TEST(WizardPagesTest, PagesRemovedBeforeShowingAreSkippedAndTheStartPageIsChosen) {
    std::vector<std::string> log;
    // The start page is given by index, 1 here, which after page 10 is removed is page 30.
    PropertySheet sheet(PropertySheet::Mode::Wizard, QStringLiteral("Wizard"), nullptr, 1);
    RecordingPage a(10, log), b(20, log), c(30, log);
    for (RecordingPage* page : {&a, &b, &c})
        sheet.AddPage(page);
    sheet.RemovePage(&a);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.FindPageIndex(10), -1);
    EXPECT_EQ(sheet.FindPageIndex(30), 1);
    // A removed page no longer knows a sheet.
    EXPECT_EQ(a.GetSheet(), nullptr);
    sheet.show();
    EXPECT_EQ(sheet.GetActivePage(), &c);
    // Only the start page is initialised and activated when the sheet is first shown.
    EXPECT_THAT(log, ElementsAre("init 30", "set 30"));
}

} // namespace
} // namespace testsupport
