// The task property sheet in edit and view mode: its title, and which pages store into the
// working task when.

#include "StoredTaskSheets.h"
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

// The title is the mode's caption, then the task name, then the type text, joined by " - ". Edit
// mode uses "Edit Task" and view mode uses "Task Properties".
TEST_F(TaskSheetTest, TheTitleNamesTheTaskAndItsTypeAndTheTypeTextReachesTheFirstTab) {
    auto edit = NewSheet(Task(6, "Weekly restore"), 0, SheetMode::Edit);
    EXPECT_EQ(
        edit->windowTitle(),
        QStringLiteral(
            "Edit Task - Weekly restore - Restore MySQL databases from SQL files (.sql, .7z, .zip, .gz)"));
    auto view = NewSheet(Task(5, "Purge"), 0, SheetMode::View);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Task Properties - Purge - Execute SQL script"));
    // The sheet is shown before the first tab's label is read. The label carries the same type
    // text as the title.
    view->show();
    EXPECT_EQ(FindControl<QLabel>(view->GetActivePage(), TaskNameForm::kTypeText)->text(),
              QStringLiteral("Execute SQL script"));
}

TEST_F(TaskSheetTest, TheListsAreClearedByTypeAndAnUnknownTypeAddsNoTab) {
    // Three types exercise AddPagesForType: 5 and 1 clear the SQL statements, and only 1 clears
    // the databases. Type 6 keeps both lists.
    for (int type : {5, 6, 1}) {
        SCOPED_TRACE(type);
        CTaskPropertySheet sheet(QStringLiteral("Edit Task - x"), nullptr, 0);
        sheet.Draft().m_nMode = SheetMode::Edit;
        sheet.Draft().m_arrSqlStatements = {"SELECT 1;"};
        sheet.Draft().m_arrDatabases.resize(2);
        // Each known type adds its tabs, so AddPagesForType returns true here.
        ASSERT_TRUE(sheet.AddPagesForType(type));
        EXPECT_EQ(sheet.Draft().m_arrSqlStatements.empty(), type != 6);
        EXPECT_EQ(sheet.Draft().m_arrDatabases.empty(), type == 1);
    }
    CTaskPropertySheet sheet(QStringLiteral("Edit Task - x"), nullptr, 0);
    sheet.Draft().m_strTaskTypeText = "stale";
    // TaskType::None adds no tab and returns false. It also clears a leftover type text rather
    // than keeping it.
    EXPECT_FALSE(sheet.AddPagesForType(TaskType::None));
    EXPECT_EQ(sheet.GetPageCount(), 0);
    EXPECT_TRUE(sheet.Draft().m_strTaskTypeText.empty());
    CTaskItem task = Task(12, "Odd");
    // Type 12 is unknown, so RunTaskPropertySheet returns 0 and opens no dialog, since no dialog
    // answer was queued.
    EXPECT_EQ(RunTaskPropertySheet(nullptr, task, 0, SheetMode::Edit), 0);
}

TEST_F(TaskSheetTest, LeavingTheTaskTypeTabInEditModeChecksAndStoresTheName) {
    SetTaskNames({"Alpha", "Beta"});
    auto sheet = NewSheet(Task(5, "Alpha"), 0, SheetMode::Edit);
    sheet->show();
    // An empty name blocks leaving the first tab: the exclamation box is shown and the active
    // index stays 0.
    TypeInto(*sheet, TaskNameForm::kName, QString());
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please enter the task name."), IDOK,
                                            MessageIcon::Exclamation);
    ClickTab(*sheet, 1);
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    // "Beta" is the name of the other listed task, so OK refuses it and stays on tab 0 with the
    // sheet still open.
    TypeInto(*sheet, TaskNameForm::kName, QStringLiteral("Beta"));
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("The task name already exists!\nPlease enter a different task name."), IDOK,
        MessageIcon::Exclamation);
    Click(*sheet, kOk);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->GetActiveIndex(), 0);
    // The task's own name at its own position is no clash.
    TypeInto(*sheet, TaskNameForm::kName, QStringLiteral("Alpha"));
    auto* comment = FindControl<QPlainTextEdit>(sheet->GetActivePage(), TaskNameForm::kComment);
    // Selecting all before typing makes the typed text replace the stored comment instead of being
    // added to it.
    comment->selectAll();
    QTest::keyClicks(comment, QStringLiteral("new comment"));
    // Leaving the first tab with a valid name stores the description into the draft right away,
    // before OK.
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
    // The sheet opens on tab 3, so tab 0 is never created and its name check never runs.
    auto sheet = NewSheet(task, 0, SheetMode::Edit, 3);
    sheet->show();
    EXPECT_FALSE(sheet->GetPage(0)->IsCreated());
    // OK validates only the current tab. The clashing name "Beta" and the description the working
    // copy came with stay in the draft as they were.
    Click(*sheet, kOk);
    EXPECT_EQ(sheet->result(), IDOK);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskName(), "Beta");
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskDescription(), "stored comment");
}

TEST_F(TaskSheetTest, TheViewModeShowsTheTaskReadOnlyAndNeverComplains) {
    SetTaskNames({"Alpha", "Beta"});
    CTaskItem task = Task(1, "Beta");
    // The queued callback drives the sheet while it runs modally inside RunTaskPropertySheet.
    testsupport::Answers().ExpectDialog(QStringLiteral("CTaskPropertySheet"), IDCANCEL, [](QDialog& dialog) {
        auto& sheet = static_cast<CTaskPropertySheet&>(dialog);
        auto* name = FindControl<QLineEdit>(sheet.GetActivePage(), TaskNameForm::kName);
        // In view mode the name and the comment are read-only.
        EXPECT_TRUE(name->isReadOnly());
        EXPECT_TRUE(FindControl<QPlainTextEdit>(sheet.GetActivePage(), TaskNameForm::kComment)->isReadOnly());
        EXPECT_EQ(FindControl<QPlainTextEdit>(sheet.GetActivePage(), TaskNameForm::kComment)->toPlainText(),
                  QStringLiteral("stored comment"));
        // Switching tabs and pressing OK with the clashing name "Beta" raises no message box,
        // because view mode skips the checks.
        ClickTab(sheet, 1);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        Click(sheet, kOk);
    });
    EXPECT_EQ(RunTaskPropertySheet(nullptr, task, 0, SheetMode::View), IDOK);
    // The caller's task comes back unchanged, with its name still "Beta".
    EXPECT_EQ(task.GetTaskName(), "Beta");
}

TEST_F(TaskSheetTest, EditOkHandsBackTheEditedTaskAndCancelLeavesIt) {
    SetTaskNames({"Alpha"});
    // Runs once with OK and once with Cancel, each time renaming the task inside the sheet.
    for (int answer : {IDOK, IDCANCEL}) {
        CTaskItem task = Task(4, "Alpha");
        testsupport::Answers().ExpectDialog(
            QStringLiteral("CTaskPropertySheet"), IDCANCEL, [answer](QDialog& dialog) {
                auto& sheet = static_cast<CTaskPropertySheet&>(dialog);
                EXPECT_EQ(
                    sheet.windowTitle(),
                    QStringLiteral(
                        "Edit Task - Alpha - Export MySQL tables and views to CSV/XML/HTML/TEXT files"));
                TypeInto(sheet, TaskNameForm::kName, QStringLiteral("Alpha renamed"));
                // Cancel drops the change only once the user says so.
                if (answer == IDCANCEL)
                    testsupport::Answers().ExpectMessageBox(
                        QStringLiteral(
                            "Do you want to cancel the changes to the task?\n\nWhat you have changed "
                            "will be lost."),
                        platform::ui::IDYES, platform::ui::MessageIcon::Question);
                // The return value is the button pressed. The caller's task takes the new name
                // only on OK; on Cancel, after the Yes confirmation, it keeps "Alpha".
                Click(sheet, answer == IDOK ? kOk : kCancel);
            });
        EXPECT_EQ(RunTaskPropertySheet(nullptr, task, 0, SheetMode::Edit), answer);
        EXPECT_EQ(task.GetTaskName(), answer == IDOK ? "Alpha renamed" : "Alpha");
    }
}

TEST_F(TaskSheetTest, HelpOfThePropertySheetShowsTheTopicOfTheTaskType) {
    testsupport::FakeHelpViewer help;
    auto sheet = NewSheet(Task(8, "Copy back"), 0, SheetMode::View);
    // With the fake viewer set, Help records the topic instead of opening it.
    sheet->SetHelpViewer(&help);
    sheet->show();
    Click(*sheet, kHelp);
    // The topic is chosen by task type, here type 8.
    EXPECT_EQ(help.topics, QStringList{"taskwizard/tasktype8.html"});
}

} // namespace
