// The tabs of the task property sheet per task type and mode.

#include "StoredTaskSheets.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ui/wizard/SheetsAtPage.h"
#include "wizard/backup/CBackupFilePageBase.h"
#include "wizard/backup/CBackupFileSettingsDlg.h"
#include "wizard/schedule/ScheduleTypes.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <string>

using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;

namespace {

// One expected sheet: the task type number and the mode, then the page class names in tab order
// and the tab labels shown. The server page's name carries "source" or "destination".
struct TabsCase {
    int type;
    std::uint8_t mode;
    QStringList pages;
    QStringList labels;
};

// The View rows swap every page except the task type page for its CPageView counterpart. Types 2
// and 7 share a layout with separate source and destination servers. Type 3 in Edit mode picks
// source and destination databases but in View mode shows the server pages. Type 4's third label
// differs between Select and Export.
const TabsCase kTabs[] = {
    {1,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageMySQLServerDlg source", "CPageChooseDatabasesDlg", "CPageBackupFileDlg",
      "CPageCompressionOptionsDlg", "CPageBufferOptionsDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "Databases and Tables", "Backup File", "Compression", "Buffer Mode",
      "Task Scheduler"}},
    {1,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewChooseDatabasesDlg",
      "CPageViewBackupFileDlg", "CPageViewCompressionOptionsDlg", "CPageViewBufferOptionsDlg",
      "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "Databases and Tables", "Backup File", "Compression", "Buffer Mode",
      "Task Scheduler"}},
    {2,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageMySQLServerDlg source", "CPageChooseDatabasesDlg",
      "CPageMySQLServerDlg destination", "CPageBufferOptionsDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "Source MySQL Server", "Databases and Tables", "Destination MySQL Server", "Buffer Mode",
      "Task Scheduler"}},
    {7,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewChooseDatabasesDlg",
      "CPageViewMySQLServerDlg destination", "CPageViewBufferOptionsDlg", "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "Source MySQL Server", "Databases and Tables", "Destination MySQL Server", "Buffer Mode",
      "Task Scheduler"}},
    {3,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageSourceDatabaseDlg", "CPageChooseTablesDlg", "CPageDestDatabaseDlg",
      "CPageBufferOptionsDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "Source Database", "Source Tables", "Destination Database", "Buffer Mode",
      "Task Scheduler"}},
    {3,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewChooseTablesDlg",
      "CPageViewMySQLServerDlg destination", "CPageViewBufferOptionsDlg", "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "Source MySQL Server", "Source Tables", "Destination MySQL Server", "Buffer Mode",
      "Task Scheduler"}},
    {8,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageSourceDatabaseDlg", "CPageChooseTablesDlg", "CPageDestDatabaseDlg",
      "CPageBufferOptionsDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "Source Database", "Source Tables", "Destination Database", "Buffer Mode",
      "Task Scheduler"}},
    {4,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageMySQLServerDlg source", "CPageSelectTablesDlg", "CPageExportFileDlg",
      "CPageAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "Select Tables and Views", "Export File", "Task Scheduler"}},
    {4,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewSelectTablesDlg",
      "CPageViewExportFileDlg", "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "Export Tables and Views", "Export File", "Task Scheduler"}},
    {5,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageMySQLServerDlg source", "CPageSQLScriptDlg", "CPageAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "SQL Script", "Task Scheduler"}},
    {5,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewMySQLServerDlg source", "CPageViewSQLScriptDlg",
      "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "MySQL Server", "SQL Script", "Task Scheduler"}},
    {6,
     SheetMode::Edit,
     {"CPageTaskTypeDlg", "CPageRestoreFilesDlg", "CPageMySQLServerDlg destination", "CPageBufferOptionsDlg",
      "CPageAutoRunOptionsDlg"},
     {"Task Type", "SQL and ZIP Files", "MySQL Server", "Buffer Mode", "Task Scheduler"}},
    {6,
     SheetMode::View,
     {"CPageTaskTypeDlg", "CPageViewRestoreFilesDlg", "CPageViewMySQLServerDlg destination",
      "CPageViewBufferOptionsDlg", "CPageViewAutoRunOptionsDlg"},
     {"Task Type", "SQL and ZIP Files", "MySQL Server", "Buffer Mode", "Task Scheduler"}},
};

// Runs once for each row of kTabs.
class PropertyTabsTest : public TaskSheetTest, public testing::WithParamInterface<TabsCase> {};

TEST_P(PropertyTabsTest, TheSheetShowsTheTabsOfTheTypeAndModeAndEveryTabOpens) {
    const TabsCase& c = GetParam();
    auto sheet = NewSheet(Task(c.type, "Orders"), 0, c.mode);
    EXPECT_EQ(PageNames(*sheet), c.pages);
    EXPECT_EQ(TabLabels(*sheet), c.labels);
    sheet->show();
    // Tab 0 is already active when the sheet opens, so clicking starts at 1. Each click must
    // actually make that tab active, which means no page refuses to be left while the task holds
    // its defaults.
    for (int i = 1; i < sheet->GetPageCount(); ++i) {
        ClickTab(*sheet, i);
        EXPECT_EQ(sheet->GetActiveIndex(), i);
    }
    // An Edit sheet is closed with OK and must report IDOK; a View sheet is closed with Cancel and
    // must report IDCANCEL.
    const bool edit = c.mode == SheetMode::Edit;
    Click(*sheet, edit ? kOk : kCancel);
    EXPECT_EQ(sheet->result(), edit ? IDOK : IDCANCEL);
}

// Opening every tab and leaving each unchanged is no change: Cancel closes the sheet without asking,
// whatever the tabs stored on the way.
TEST_P(PropertyTabsTest, CancelAfterLookingAtEveryTabAsksNothing) {
    const TabsCase& c = GetParam();
    auto sheet = NewSheet(Task(c.type, "Orders"), 0, c.mode);
    sheet->show();
    // Every tab is visited so that each page gets the chance to store its state into the draft
    // before Cancel.
    for (int i = 1; i < sheet->GetPageCount(); ++i)
        ClickTab(*sheet, i);
    // The sheet returns to tab 1 before Cancel, so the page that is current when cancelling has
    // itself been visited and left once.
    ClickTab(*sheet, 1);
    // No message box answer is queued, so the test expects Cancel to close the sheet without any
    // question.
    Click(*sheet, kCancel);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), IDCANCEL);
}

// Names read like "Type1Edit". Each type and mode pair appears once in kTabs, which keeps these
// generated names unique, as gtest requires.
INSTANTIATE_TEST_SUITE_P(EveryTypeAndMode, PropertyTabsTest, testing::ValuesIn(kTabs), [](const auto& test) {
    return "Type" + std::to_string(test.param.type) + (test.param.mode == SheetMode::Edit ? "Edit" : "View");
});

// Each change is paired with one way of ending the sheet, so that all three endings are covered by
// a real edit.
enum class Change {
    NameThenEscape,
    NameOnATabLeftThenCancel,
    BackupFileOptionsThenCloseBox,
    ScheduleSettingsThenEscape
};
enum class Ending { Escape, Cancel, CloseBox };

// The name field becomes the suffix of the test name.
struct ChangeCase {
    const char* name;
    Change change;
    Ending ending;
};

class DroppedChangesTest : public TaskSheetTest, public testing::WithParamInterface<ChangeCase> {
protected:
    // Performs the ending as a user would, so the sheet's own handling of each path is what gets
    // tested.
    static void End(CTaskPropertySheet& sheet, Ending ending) {
        switch (ending) {
        case Ending::Escape:
            // Escape goes to the focused widget when there is one, since that is where a real key
            // press would land; otherwise it goes to the sheet.
            QTest::keyClick(sheet.focusWidget() ? sheet.focusWidget() : &sheet, Qt::Key_Escape);
            break;
        case Ending::Cancel:
            Click(sheet, kCancel);
            break;
        case Ending::CloseBox:
            // close() goes through the close event, as the window's close box does, rather than
            // hiding the sheet directly.
            sheet.close();
            break;
        }
    }
};

// A change the user made and Escape, Cancel or the close box: the sheet asks as the wizard does; No
// keeps it open with the change, Yes drops it.
TEST_P(DroppedChangesTest, CancelAsksBeforeItDropsAChange) {
    const ChangeCase& c = GetParam();
    // The task runs daily at hour 2, so that setting the hour to 5 later is a real change to the
    // schedule.
    CTaskItem task = Task(TaskType::BackupToSqlFiles, "Orders");
    SAutoRunOptions daily;
    daily.RUN_TYPE = RunType::EveryDay;
    daily.RUN_HOUR = 2;
    task.SetAutoRunOptions(daily);
    auto sheet = NewSheet(task, 0, SheetMode::Edit);
    sheet->show();
    switch (c.change) {
    case Change::NameThenEscape:
    case Change::NameOnATabLeftThenCancel:
        // " v2" is typed into the name field on the page that is open at start.
        QTest::keyClicks(FindControl<QLineEdit>(sheet->GetActivePage(), TaskNameForm::kName),
                         QStringLiteral(" v2"));
        // After the tab switch the edited name is held by the draft, not by the page on screen,
        // and Cancel must still notice it.
        if (c.change == Change::NameOnATabLeftThenCancel)
            ClickTab(*sheet, 2);
        break;
    case Change::BackupFileOptionsThenCloseBox:
        ClickTab(*sheet, sheet->FindPageIndex(page_id::kEditBackupFile));
        // The dialog's script is queued before the click that opens it. The script turns on keep
        // days, types 3 and presses the dialog's OK.
        testsupport::Answers().ExpectDialog(
            QStringLiteral("CBackupFileSettingsDlg"), IDCANCEL, [](QDialog& dialog) {
                ClickButton(&dialog, CBackupFileSettingsDlg::kKeepDays);
                QTest::keyClicks(FindControl<QLineEdit>(&dialog, CBackupFileSettingsDlg::kDays),
                                 QStringLiteral("3"));
                ClickButton(&dialog, CBackupFileSettingsDlg::kOk);
            });
        ClickControl(*sheet, CBackupFilePageBase::kOptions);
        break;
    case Change::ScheduleSettingsThenEscape:
        ClickTab(*sheet, sheet->GetPageCount() - 1);
        // The settings dialog is replaced by a function that moves the hour from 2 to 5 and
        // returns IDOK, so no real dialog opens.
        sheet->m_pageAutoRunOptions.m_openSettings = [](QWidget*, SAutoRunOptions& options, std::uint8_t) {
            options.RUN_HOUR = 5;
            return IDOK;
        };
        ClickControl(*sheet, schedule_page_ids::kDaySettings);
        break;
    }
    const QString question = QStringLiteral(
        "Do you want to cancel the changes to the task?\n\nWhat you have changed will be lost.");
    // Answering No must leave the sheet open with the change still there.
    testsupport::Answers().ExpectMessageBox(question, IDNO, MessageIcon::Question);
    End(*sheet, c.ending);
    EXPECT_TRUE(sheet->isVisible());
    testsupport::Answers().ExpectMessageBox(question, IDYES, MessageIcon::Question);
    // The same ending is used a second time; with Yes the sheet closes and reports IDCANCEL.
    End(*sheet, c.ending);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), IDCANCEL);
}

// Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Changes, DroppedChangesTest,
    testing::Values(
        ChangeCase{"NameThenEscape", Change::NameThenEscape, Ending::Escape},
        ChangeCase{"NameOnATabLeftThenCancel", Change::NameOnATabLeftThenCancel, Ending::Cancel},
        ChangeCase{"BackupFileOptionsThenCloseBox", Change::BackupFileOptionsThenCloseBox, Ending::CloseBox},
        ChangeCase{"ScheduleSettingsThenEscape", Change::ScheduleSettingsThenEscape, Ending::Escape}),
    [](const testing::TestParamInfo<ChangeCase>& test) { return std::string(test.param.name); });

} // namespace
