// The task name rules, as plain functions and on the wizard's task name page.

#include "support/ui/wizard/WizardTestSupport.h"

#include "engine/CTaskServer.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/TaskNameRules.h"

#include <QLineEdit>

using namespace wizardtest;
using platform::ui::FindControl;

namespace {

TEST(TaskNameRules, CheckTaskNameRefusesBlanksComparesExactlyAndSkipsTheTaskItself) {
    const std::vector<std::string> names = {"Task 1", "Nightly", "Täglich"};
    struct Case {
        const char* name;
        // The position of the task being named within names, or -1 for none; index 0 holds "Task
        // 1", so "Nightly" at 0 still clashes while "Nightly" at 1 is the task's own name.
        std::int32_t ownIndex;
        TaskNameProblem problem;
    } cases[] = {
        {"", -1, TaskNameProblem::Empty},        {"", 1, TaskNameProblem::Empty},
        {"   ", -1, TaskNameProblem::Empty},     {" \t ", 1, TaskNameProblem::Empty},
        {"Nightly", -1, TaskNameProblem::Taken}, {"Nightly", 0, TaskNameProblem::Taken},
        {"Nightly", 1, TaskNameProblem::None}, // its own name
        {"nightly", -1, TaskNameProblem::None},  {"Task 1 ", -1, TaskNameProblem::None},
        {" Nightly", -1, TaskNameProblem::None}, {"Täglich", -1, TaskNameProblem::Taken},
        {"täglich", -1, TaskNameProblem::None},
    };
    for (const Case& c : cases) {
        // On a failure, the trace names the case by its text and index, for example "'Nightly' at
        // 1".
        SCOPED_TRACE(std::string("'") + c.name + "' at " + std::to_string(c.ownIndex));
        // Matching is exact. Text of only spaces or tabs counts as Empty, but case and surrounding
        // blanks are never ignored, so "nightly", "Task 1 " and "täglich" are all free.
        EXPECT_EQ(CheckTaskName(c.name, names, c.ownIndex), c.problem);
    }
}

// The proposal is one past the number of existing tasks: 0 tasks give "Task 1", 3 give "Task 4".
TEST(TaskNameRules, TheProposedNameCountsTheTasks) {
    EXPECT_EQ(DefaultTaskName(0), "Task 1");
    EXPECT_EQ(DefaultTaskName(3), "Task 4");
}

class TaskNamePageTest : public TaskSheetTest {
protected:
    // Builds a new-task wizard for a restore from files, with the prepared name and comment in its
    // draft. It shows the wizard and presses Next once, so the name page at index 1 is active. An
    // empty preparedName lets the page propose a name.
    std::unique_ptr<CTaskWizardSheet> OpenNamePage(const char* preparedName = "") {
        auto sheet = std::make_unique<CTaskWizardSheet>(QStringLiteral("Task Wizard"), nullptr, 0, QPixmap(),
                                                        QPixmap());
        sheet->Draft().m_nMode = SheetMode::New;
        sheet->Draft().m_nTaskType = TaskType::RestoreFromFiles;
        sheet->Draft().m_taskItem.SetTaskName(preparedName);
        sheet->Draft().m_taskItem.SetTaskDescription("prepared comment");
        sheet->AddPagesForType(TaskType::RestoreFromFiles);
        sheet->show();
        Click(*sheet, kNext);
        return sheet;
    }
    QString ShownName(CTaskWizardSheet& sheet) {
        // Reads the name edit of whichever page is active, so call it only while the name page is
        // shown.
        return FindControl<QLineEdit>(sheet.GetActivePage(), TaskNameForm::kName)->text();
    }
};

TEST_F(TaskNamePageTest, TheProposalIsRefusedWhenATaskAlreadyHasIt) {
    // Two tasks exist, so the proposal is DefaultTaskName(2), "Task 3", which the second task
    // already has.
    SetTaskNames({"Task 1", "Task 3"});
    auto sheet = OpenNamePage();
    EXPECT_EQ(ShownName(*sheet), QStringLiteral("Task 3"));
    // The expected box is registered before the click that raises it.
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("The task name already exists!\nPlease enter a different task name."),
        platform::ui::IDOK, platform::ui::MessageIcon::Exclamation);
    Click(*sheet, kNext);
    // Once refused, the wizard stays on the name page and puts the focus in the name edit.
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
    EXPECT_EQ(sheet->focusWidget(), FindControl<QLineEdit>(sheet->GetActivePage(), TaskNameForm::kName));
    // Differing only in case, "task 3" is no clash and is stored as typed.
    TypeInto(*sheet, TaskNameForm::kName, QStringLiteral("task 3"));
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskName(), "task 3");
}

TEST_F(TaskNamePageTest, AnEmptyOrBlankNameIsRefusedAndBlanksAroundANameAreKeptAsTyped) {
    auto sheet = OpenNamePage();
    // With no tasks the proposal is "Task 1".
    EXPECT_EQ(ShownName(*sheet), QStringLiteral("Task 1"));
    // The empty text and a text of two spaces each raise the same box and keep the name page.
    for (const QString& refused : {QString(), QStringLiteral("  ")}) {
        TypeInto(*sheet, TaskNameForm::kName, refused);
        testsupport::Answers().ExpectMessageBox(QStringLiteral("Please enter task name."), platform::ui::IDOK,
                                                platform::ui::MessageIcon::Exclamation);
        Click(*sheet, kNext);
        EXPECT_EQ(sheet->GetActiveIndex(), 1);
    }
    TypeInto(*sheet, TaskNameForm::kName, QStringLiteral(" Nightly "));
    Click(*sheet, kNext);
    // The name is stored untrimmed, blanks included.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskName(), " Nightly ");
}

TEST_F(TaskNamePageTest, APreparedTaskKeepsItsNameButNotItsComment) {
    SetTaskNames({"Nightly"});
    // The prepared name replaces the proposal and is stored unchanged on Next, while the prepared
    // comment "prepared comment" ends up empty.
    auto sheet = OpenNamePage("Restore_Nightly");
    EXPECT_EQ(ShownName(*sheet), QStringLiteral("Restore_Nightly"));
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskName(), "Restore_Nightly");
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskDescription(), "");
}

} // namespace
