// A SIGTERM or a log-out while a command's question is up: the close steps run at once (the task
// list saved, every worker stopped), the tasks go only once the box has closed, and the command,
// which holds its tasks by id, finds them no more and changes nothing afterwards. Under the address
// sanitizer a command that kept a task's pointer across the box fails here.

#include "support/ui/app/ViewFixture.h"

#include "app/CQuarrowView.h"
#include "app/CRenameTaskDlg.h"
#include "app/CommandIds.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/SystemOptionsRules.h"
#include "engine/CTaskServer.h"
#include "model/AppFolders.h"
#include "model/DataFolderUse.h"
#include "model/TaskCodes.h"
#include "model/TaskListFileFormat.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace apptest;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

struct QuestionCase {
    const char* name;
    std::vector<CTaskItem> tasks;
    std::vector<int> selected;
    int command;
    // The task the wizard or the property sheet finishes with, if the command opens one.
    std::function<std::optional<CTaskItem>()> sheet;
    const char* question;           // answered Yes, the session ending while it is up
    std::vector<std::string> saved; // the tasks the close saved
};

// The names of the tasks the task list file holds, in order; nothing when it cannot be read.
std::vector<std::string> NamesIn(const std::string& path) {
    std::vector<CTaskItem> read;
    std::vector<std::string> names;
    if (ReadTaskListFile(path, read))
        for (const CTaskItem& task : read)
            names.push_back(task.TASK_NAME);
    return names;
}

class SessionEndDuringQuestion : public ViewFixture, public testing::WithParamInterface<QuestionCase> {};

TEST_P(SessionEndDuringQuestion, TheCommandTouchesNoTaskAfterTheBox) {
    const QuestionCase& c = GetParam();
    Open(c.tasks);
    if (!c.selected.empty())
        Select(c.selected);
    if (c.sheet)
        m_sheets.next = c.sheet();
    int duringTheBox = -1;
    Answers().ExpectMessageBox(QString::fromUtf8(c.question), IDYES, MessageIcon::Question, [&] {
        m_frame->OnTerminate();
        duringTheBox = g_TaskServer.GetTaskCount();
    });
    Click(c.command);
    EXPECT_TRUE(m_frame->IsClosed());
    // The tasks stayed while the box was up, and went once it closed.
    EXPECT_EQ(duringTheBox, static_cast<int>(c.saved.size()));
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    // The list the close saved is the one the file keeps: no save after it wrote over it.
    EXPECT_EQ(NamesIn(TaskListPath()), c.saved);
}

CTaskItem Running(const std::string& name) {
    return TaskOf(name, TaskType::ExecuteScript, RunType::EveryDay, TaskStatus::Running);
}

const QuestionCase kQuestions[] = {
    {"RunImmediately",
     {ManualTask("first"), ManualTask("second")},
     {0, 1},
     cmd::ID_RUN_IMMEDIATELY,
     {},
     "Do you want to run the task (first) now?",
     {"first", "second"}},
    {"NewTasksRunItNow",
     {ManualTask("old")},
     {},
     cmd::ID_TASK_NEW,
     [] { return ManualTask("fresh"); },
     "Do you want to run the task (fresh) now?",
     {"old", "fresh"}},
    {"EditsStartItNow",
     {ScheduledTask("daily"), ManualTask("other")},
     {0},
     cmd::ID_TASK_EDIT,
     [] { return g_TaskServer.GetTaskCopy(0); },
     "Do you want to start the task (daily) now?",
     {"daily", "other"}},
    {"StopARunningTask",
     {Running("busy"), Running("also busy")},
     {0, 1},
     cmd::ID_RUN_STOP,
     {},
     "Do you want to STOP the task (busy -- Running) now?",
     {"busy", "also busy"}},
    {"CopyTasks",
     {ManualTask("first"), ManualTask("second")},
     {0, 1},
     cmd::ID_TASK_COPY,
     {},
     "Do you want to copy the 2 selected tasks?",
     {"first", "second"}},
    {"DeleteTasks",
     {ManualTask("first"), ManualTask("second")},
     {1},
     cmd::ID_TASK_DELETE,
     {},
     "Do you want to delete the task (second) now?",
     {"first", "second"}},
    {"StartAllTasks",
     {ScheduledTask("daily"), ScheduledTask("weekly")},
     {},
     cmd::ID_RUN_START_ALL,
     {},
     "Do you want to start all scheduled tasks now?",
     {"daily", "weekly"}},
    {"StopAllTasks",
     {Running("busy"), ScheduledTask("daily")},
     {},
     cmd::ID_RUN_STOP_ALL,
     {},
     "Do you want to STOP ALL tasks now?",
     {"busy", "daily"}},
    {"DeleteAllTasks",
     {ManualTask("first"), ManualTask("second")},
     {},
     cmd::ID_TASK_DELETE_ALL,
     {},
     "Do you want to delete all tasks now?",
     {"first", "second"}},
};

INSTANTIATE_TEST_SUITE_P(Commands, SessionEndDuringQuestion, testing::ValuesIn(kQuestions),
                         [](const testing::TestParamInfo<QuestionCase>& test) {
                             return std::string(test.param.name);
                         });

// The session ends while the wizard or the property sheet is up, and the user finishes it: the
// close has saved the list as it was, and the finished task neither joins the list nor runs.
struct SheetCase {
    const char* name;
    std::vector<int> selected;
    int command;
    std::function<CTaskItem()> finished;
};

class SessionEndDuringSheet : public ViewFixture, public testing::WithParamInterface<SheetCase> {};

TEST_P(SessionEndDuringSheet, TheFinishedTaskChangesNothing) {
    const SheetCase& c = GetParam();
    Open({ScheduledTask("daily"), ManualTask("other")});
    if (!c.selected.empty())
        Select(c.selected);
    m_sheets.next = c.finished();
    m_sheets.whileUp = [&] { m_frame->OnTerminate(); };
    Click(c.command);
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    EXPECT_EQ(NamesIn(TaskListPath()), (std::vector<std::string>{"daily", "other"}));
}

const SheetCase kSheets[] = {
    {"NewManualTask", {}, cmd::ID_TASK_NEW, [] { return ManualTask("fresh"); }},
    {"NewScheduledTask", {}, cmd::ID_TASK_NEW, [] { return ScheduledTask("fresh"); }},
    {"EditTask", {0}, cmd::ID_TASK_EDIT, [] { return g_TaskServer.GetTaskCopy(0); }},
};

INSTANTIATE_TEST_SUITE_P(Commands, SessionEndDuringSheet, testing::ValuesIn(kSheets),
                         [](const testing::TestParamInfo<SheetCase>& test) {
                             return std::string(test.param.name);
                         });

class SessionEndDuringTaskFile : public ViewFixture {};

// The session ends while Load From asks whether to replace the list, and the user says Yes: the
// close has saved the list as it was, and the file's tasks are not loaded after it.
TEST_F(SessionEndDuringTaskFile, TheFileIsNotLoadedAfterTheClose) {
    const std::string other = DataFolderPath() + "other.tsk";
    ASSERT_TRUE(WriteTaskListFile(other, {ManualTask("loaded")}));
    Open({ManualTask("first")});
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::OpenFile, {QString::fromStdString(other)});
    Answers().ExpectMessageBox(
        QStringLiteral(
            "Do you want to LOAD a new task list from the task file?\n\nThe current task list will be "
            "replaced."),
        IDYES, MessageIcon::Question, [&] { m_frame->OnTerminate(); });
    Click(cmd::ID_TASK_LOAD_FROM);
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    EXPECT_EQ(NamesIn(TaskListPath()), std::vector<std::string>{"first"});
}

// The session ends while Save As asks whether to replace the file picked, and the user says Yes: the
// tasks went with the close, and an empty list is not written over the file.
TEST_F(SessionEndDuringTaskFile, SaveAsWritesNothingAfterTheClose) {
    const std::string other = UserBase() + "saved.tsk";
    ASSERT_TRUE(WriteTaskListFile(other, {ManualTask("kept")}));
    Open({ManualTask("first")});
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(other)});
    Answers().ExpectMessageBox(QStringLiteral("saved.tsk already exists.\nDo you want to replace it?"), IDYES,
                               MessageIcon::Exclamation, [&] { m_frame->OnTerminate(); });
    Click(cmd::ID_TASK_SAVE_AS);
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_EQ(NamesIn(other), std::vector<std::string>{"kept"});
}

// A log-out while the Options sheet is up, and the user switches "Work for" and presses OK: the
// close has saved the list, and OK takes nothing after it, neither saving the list, whose tasks went,
// over the user's file nor taking it into the folder of all users.
TEST_F(SessionEndDuringTaskFile, OptionsAnsweredAfterTheCloseTakeNothing) {
    Open({ManualTask("first"), ManualTask("second")});
    const std::string ours = TaskListPath();
    Answers().ExpectDialog("CSystemOptionsSheet", platform::ui::IDOK, [&](QDialog& dialog) {
        auto& sheet = static_cast<CSystemOptionsSheet&>(dialog);
        ASSERT_TRUE(sheet.SetActivePage(2));
        platform::ui::FindControl<QAbstractButton>(sheet.GetPage(2), system_options_ids::kAllUsers)->click();
        m_frame->OnQueryEndSession();
        sheet.PressOk();
    });
    Click(cmd::ID_TOOLS_OPTIONS);
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_EQ(NamesIn(ours), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(std::filesystem::exists(DataFolderBelow(CommonBase()) + "tasks_pro.tsk"));
}

} // namespace

// A SIGTERM, twice, while a box the Rename dialog shows is up: the tasks stay while the dialog is
// up, its OK reads them, and the rename finds its task no more once the dialog has closed.
TEST_F(SessionEndDuringTaskFile, RenameWhoseNestedBoxTwoSigtermsCameDuringChangesNothing) {
    Open({ManualTask("first"), ManualTask("second")});
    Select({1});
    int duringTheDialog = -1;
    Answers().ExpectDialog("CRenameTaskDlg", platform::ui::IDOK, [&](QDialog& dialog) {
        auto* name = platform::ui::FindControl<QLineEdit>(&dialog, CRenameTaskDlg::kNameId);
        name->setText(QString());
        Answers().ExpectMessageBox(QStringLiteral("Please enter task name."), platform::ui::IDOK, {}, [&] {
            m_frame->OnTerminate();
            m_frame->OnTerminate();
        });
        dialog.accept();
        duringTheDialog = g_TaskServer.GetTaskCount();
        name->setText(QStringLiteral("renamed"));
        dialog.accept();
    });
    Click(cmd::ID_TASK_RENAME);
    EXPECT_TRUE(m_frame->IsClosed());
    EXPECT_EQ(duringTheDialog, 2);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    EXPECT_EQ(NamesIn(TaskListPath()), (std::vector<std::string>{"first", "second"}));
}
