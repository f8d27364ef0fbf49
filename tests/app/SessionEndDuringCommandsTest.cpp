// A SIGTERM or a log-out while a command's question is up: the close steps run at once (the task
// list saved, every worker stopped), the tasks go only once the box has closed, and the command,
// which holds its tasks by id, finds them no more and changes nothing afterwards. Under the address
// sanitizer a command that kept a task's pointer across the box fails here.

#include "support/ui/app/ViewFixture.h"

#include "app/CQuarrowView.h"
#include "app/CommandIds.h"
#include "engine/CTaskServer.h"
#include "model/TaskCodes.h"
#include "model/TaskListFileFormat.h"
#include "platform/ui/DialogResult.h"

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
    std::vector<CTaskItem> read;
    ASSERT_TRUE(ReadTaskListFile(TaskListPath(), read));
    std::vector<std::string> names;
    for (const CTaskItem& task : read)
        names.push_back(task.TASK_NAME);
    EXPECT_EQ(names, c.saved);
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

} // namespace
