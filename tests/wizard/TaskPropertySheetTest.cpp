// The task property sheet in edit and view mode: its tabs per task type, its title, and which
// pages store into the working task when.

#include "support/ui/wizard/WizardTestSupport.h"

#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ui/FakeHelpViewer.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/TaskSheetCommands.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>

using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

// Builds a property sheet whose title starts "Edit Task - " plus the task name. The draft gets a
// copy of the task, the mode, the task's index in the list and its type, and AddPagesForType then
// adds the tabs of that type. startPage goes to the constructor as the tab shown first. The sheet
// is returned unshown.
std::unique_ptr<CTaskPropertySheet> NewSheet(const CTaskItem& task, int index, std::uint8_t mode,
                                             int startPage = 0) {
    auto sheet = std::make_unique<CTaskPropertySheet>(
        QStringLiteral("Edit Task - ") + QString::fromStdString(task.GetTaskName()), nullptr, startPage);
    sheet->Draft().m_taskItem = task;
    sheet->Draft().m_nMode = mode;
    sheet->Draft().m_nTaskIndex = index;
    sheet->Draft().m_nTaskType = task.GetTaskType();
    sheet->AddPagesForType(sheet->Draft().m_nTaskType);
    return sheet;
}

// Makes a task of the given type with a source and a destination server, a chosen database "shop"
// and the comment "stored comment". GiveTaskPageData then adds further page data, so the same task
// serves every type tested.
CTaskItem Task(int type, const char* name) {
    CTaskItem task;
    task.SetTaskType(static_cast<std::uint8_t>(type));
    task.SetTaskName(name);
    task.SetTaskDescription("stored comment");
    // The databases and tables a stored backup or copy task has chosen.
    SMySQLServer source;
    source.DATABASE = "shop";
    task.SetSourceMySQLServer(source);
    SMySQLServer destination;
    destination.SERVER = "backup.example";
    destination.DATABASE = "shop_copy";
    task.SetDestMySQLServer(destination);
    // A single entry: the whole database "shop" holding the whole table "orders".
    task.SetBackupDatabases(
        {1, {{Selected::Whole, "shop", {{Selected::Whole, TableType::Table, "shop", "orders"}}}}});
    GiveTaskPageData(task);
    return task;
}

// pages holds the expected page class names in tab order, with "source" or "destination" after a
// server page to tell its two uses apart; labels holds the tab texts in the same order.
struct TabsCase {
    int type;
    std::uint8_t mode;
    QStringList pages;
    QStringList labels;
};

// View mode swaps each edit page for its CPageView counterpart, while CPageTaskTypeDlg is the
// first tab in both modes. Type 3 in view mode shows server pages where edit mode shows database
// pages. Type 4 labels its table tab "Export" when viewed and "Select" when edited. Types 7 and 8
// have the same tabs as 2 and 3.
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

class PropertyTabsTest : public TaskSheetTest, public testing::WithParamInterface<TabsCase> {};

TEST_P(PropertyTabsTest, TheSheetShowsTheTabsOfTheTypeAndModeAndEveryTabOpens) {
    const TabsCase& c = GetParam();
    // The task is named "Orders" and sits at index 0.
    auto sheet = NewSheet(Task(c.type, "Orders"), 0, c.mode);
    EXPECT_EQ(PageNames(*sheet), c.pages);
    EXPECT_EQ(TabLabels(*sheet), c.labels);
    sheet->show();
    // The loop starts at 1 because tab 0 is active on opening. Each clicked tab must become
    // active, so no tab refuses to be left with the data Task gives.
    for (int i = 1; i < sheet->GetPageCount(); ++i) {
        ClickTab(*sheet, i);
        EXPECT_EQ(sheet->GetActiveIndex(), i);
    }
    const bool edit = c.mode == SheetMode::Edit;
    // An edit sheet is closed with OK and reports IDOK; a view sheet is closed with Cancel and
    // reports IDCANCEL.
    Click(*sheet, edit ? kOk : kCancel);
    EXPECT_EQ(sheet->result(), edit ? IDOK : IDCANCEL);
}

// Names each instance from its type and mode, for example Type6View.
INSTANTIATE_TEST_SUITE_P(EveryTypeAndMode, PropertyTabsTest, testing::ValuesIn(kTabs), [](const auto& test) {
    return "Type" + std::to_string(test.param.type) + (test.param.mode == SheetMode::Edit ? "Edit" : "View");
});

TEST_F(TaskSheetTest, TheTitleNamesTheTaskAndItsTypeAndTheTypeTextReachesTheFirstTab) {
    // In edit mode the title keeps the given prefix and name, then gets " - " and the type text
    // appended.
    auto edit = NewSheet(Task(6, "Weekly restore"), 0, SheetMode::Edit);
    EXPECT_EQ(
        edit->windowTitle(),
        QStringLiteral(
            "Edit Task - Weekly restore - Restore MySQL databases from SQL files (.sql, .7z, .zip, .gz)"));
    // In view mode the same "Edit Task - " prefix given by NewSheet ends up as "Task Properties -
    // ".
    auto view = NewSheet(Task(5, "Purge"), 0, SheetMode::View);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Task Properties - Purge - Execute SQL script"));
    view->show();
    // The type text label is on the first tab, which is active once the sheet is shown.
    EXPECT_EQ(FindControl<QLabel>(view->GetActivePage(), TaskNameForm::kTypeText)->text(),
              QStringLiteral("Execute SQL script"));
}

TEST_F(TaskSheetTest, TheListsAreClearedByTypeAndAnUnknownTypeAddsNoTab) {
    // AddPagesForType empties the SQL statements for types 5 and 1 but keeps them for 6, and
    // empties the databases only for type 1.
    for (int type : {5, 6, 1}) {
        SCOPED_TRACE(type);
        CTaskPropertySheet sheet(QStringLiteral("Edit Task - x"), nullptr, 0);
        sheet.Draft().m_nMode = SheetMode::Edit;
        sheet.Draft().m_arrSqlStatements = {"SELECT 1;"};
        sheet.Draft().m_arrDatabases.resize(2);
        // ASSERT ends the test on a failed add, before the lists are read.
        ASSERT_TRUE(sheet.AddPagesForType(type));
        EXPECT_EQ(sheet.Draft().m_arrSqlStatements.empty(), type != 6);
        EXPECT_EQ(sheet.Draft().m_arrDatabases.empty(), type == 1);
    }
    CTaskPropertySheet sheet(QStringLiteral("Edit Task - x"), nullptr, 0);
    sheet.Draft().m_strTaskTypeText = "stale";
    // TaskType::None is refused: the call returns false, adds no tabs, and empties the draft's
    // type text even though it held "stale".
    EXPECT_FALSE(sheet.AddPagesForType(TaskType::None));
    EXPECT_EQ(sheet.GetPageCount(), 0);
    EXPECT_TRUE(sheet.Draft().m_strTaskTypeText.empty());
    CTaskItem task = Task(12, "Odd");
    // For type 12 RunTaskPropertySheet returns 0.
    EXPECT_EQ(RunTaskPropertySheet(nullptr, task, 0, SheetMode::Edit), 0);
}

TEST_F(TaskSheetTest, LeavingTheTaskTypeTabInEditModeChecksAndStoresTheName) {
    // The edited task is "Alpha" at index 0, and "Beta" belongs to the task at index 1.
    SetTaskNames({"Alpha", "Beta"});
    auto sheet = NewSheet(Task(5, "Alpha"), 0, SheetMode::Edit);
    sheet->show();
    TypeInto(*sheet, TaskNameForm::kName, QString());
    // The property sheet's wording, "Please enter the task name.", differs from the wizard's
    // "Please enter task name.".
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please enter the task name."), IDOK,
                                            MessageIcon::Exclamation);
    // Switching tabs with an empty name is refused: the box appears and tab 0 stays active.
    ClickTab(*sheet, 1);
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    TypeInto(*sheet, TaskNameForm::kName, QStringLiteral("Beta"));
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("The task name already exists!\nPlease enter a different task name."), IDOK,
        MessageIcon::Exclamation);
    // OK with a clashing name leaves the sheet open on tab 0.
    Click(*sheet, kOk);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    // The task's own name at its own position is no clash.
    TypeInto(*sheet, TaskNameForm::kName, QStringLiteral("Alpha"));
    // selectAll followed by keyClicks replaces "stored comment" rather than appending to it.
    auto* comment = FindControl<QPlainTextEdit>(sheet->GetActivePage(), TaskNameForm::kComment);
    comment->selectAll();
    QTest::keyClicks(comment, QStringLiteral("new comment"));
    // Leaving tab 0 with a valid name stores the page into the draft, so the new comment is there
    // before OK is pressed.
    ClickTab(*sheet, 2);
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskDescription(), "new comment");
    Click(*sheet, kOk);
    EXPECT_EQ(sheet->result(), IDOK);
}

TEST_F(TaskSheetTest, OkAsksOnlyTheCurrentTabAndATabNeverOpenedStoresNothing) {
    SetTaskNames({"Alpha", "Beta"});
    // The working copy carries a name the first tab would refuse; that tab is never opened.
    CTaskItem task = Task(2, "Beta");
    // The sheet opens at tab 3, the destination server page of type 2, so tab 0, which holds the
    // clashing name "Beta", is never created.
    auto sheet = NewSheet(task, 0, SheetMode::Edit, 3);
    sheet->show();
    EXPECT_FALSE(sheet->GetPage(0)->IsCreated());
    // OK asks only the active tab, so it succeeds, and the draft still holds the name and comment
    // that Task gave.
    Click(*sheet, kOk);
    EXPECT_EQ(sheet->result(), IDOK);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskName(), "Beta");
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskDescription(), "stored comment");
}

TEST_F(TaskSheetTest, TheViewModeShowsTheTaskReadOnlyAndNeverComplains) {
    SetTaskNames({"Alpha", "Beta"});
    CTaskItem task = Task(1, "Beta");
    // The lambda receives the sheet that RunTaskPropertySheet opens, inspects its first tab and
    // closes it with OK.
    testsupport::Answers().ExpectDialog(QStringLiteral("CTaskPropertySheet"), IDCANCEL, [](QDialog& dialog) {
        auto& sheet = static_cast<CTaskPropertySheet&>(dialog);
        auto* name = FindControl<QLineEdit>(sheet.GetActivePage(), TaskNameForm::kName);
        EXPECT_TRUE(name->isReadOnly());
        EXPECT_TRUE(FindControl<QPlainTextEdit>(sheet.GetActivePage(), TaskNameForm::kComment)->isReadOnly());
        EXPECT_EQ(FindControl<QPlainTextEdit>(sheet.GetActivePage(), TaskNameForm::kComment)->toPlainText(),
                  QStringLiteral("stored comment"));
        // "Beta" clashes with the task at index 1, yet in view mode leaving the tab and pressing
        // OK raise no box.
        ClickTab(sheet, 1);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        Click(sheet, kOk);
    });
    // OK in view mode returns IDOK, and the caller's task keeps its name.
    EXPECT_EQ(RunTaskPropertySheet(nullptr, task, 0, SheetMode::View), IDOK);
    EXPECT_EQ(task.GetTaskName(), "Beta");
}

TEST_F(TaskSheetTest, EditOkHandsBackTheEditedTaskAndCancelLeavesIt) {
    SetTaskNames({"Alpha"});
    // Each answer gets a fresh task, because an OK changes the task passed in.
    for (int answer : {IDOK, IDCANCEL}) {
        CTaskItem task = Task(4, "Alpha");
        testsupport::Answers().ExpectDialog(
            QStringLiteral("CTaskPropertySheet"), IDCANCEL, [answer](QDialog& dialog) {
                auto& sheet = static_cast<CTaskPropertySheet&>(dialog);
                // Opened through RunTaskPropertySheet, the edit title is built from the task name
                // and the text of type 4.
                EXPECT_EQ(
                    sheet.windowTitle(),
                    QStringLiteral(
                        "Edit Task - Alpha - Export MySQL tables and views to CSV/XML/HTML/TEXT files"));
                TypeInto(sheet, TaskNameForm::kName, QStringLiteral("Alpha renamed"));
                Click(sheet, answer == IDOK ? kOk : kCancel);
            });
        // The run returns the button's answer, and only after IDOK does the caller's task carry
        // the new name.
        EXPECT_EQ(RunTaskPropertySheet(nullptr, task, 0, SheetMode::Edit), answer);
        EXPECT_EQ(task.GetTaskName(), answer == IDOK ? "Alpha renamed" : "Alpha");
    }
}

TEST_F(TaskSheetTest, HelpOfThePropertySheetShowsTheTopicOfTheTaskType) {
    // The fake records each help topic it is asked to show.
    testsupport::FakeHelpViewer help;
    auto sheet = NewSheet(Task(8, "Copy back"), 0, SheetMode::View);
    sheet->SetHelpViewer(&help);
    sheet->show();
    Click(*sheet, kHelp);
    // For type 8 the topic path carries the type number, as tasktype8.html.
    EXPECT_EQ(help.topics, QStringList{"taskwizard/tasktype8.html"});
}

} // namespace
