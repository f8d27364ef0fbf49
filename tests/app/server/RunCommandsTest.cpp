#include "support/ui/app/ViewFixture.h"

#include "app/CQuarrowView.h"
#include "app/CommandIds.h"
#include "app/DeleteTasksQuestion.h"
#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllTaskLogLines.h"
#include "model/DataFolderUse.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogFiles.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/WorkWaitDialog.h"
#include "support/ServerRecord.h"
#include "support/ServerSessions.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <functional>

using namespace apptest;
using namespace cmd;
using namespace std::chrono_literals;
using platform::ui::IDNO;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;
using testsupport::LogTexts;
using testsupport::WaitUntil;

namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Calls `seen` for every event of the type the object receives.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type), m_seen(std::move(seen)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            m_seen();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// Script tasks on the test server.
class RunCommands : public ViewFixture {
protected:
    CTaskItem Script(const std::string& name, const std::vector<std::string>& statements,
                     std::uint8_t runType) {
        CTaskItem task = testsupport::ScriptTask(m_db, statements, runType);
        task.SetTaskName(name);
        task.SetLogListFile(name + ".log.list");
        return task;
    }
    CTaskItem& Task(int index) { return *g_TaskServer.GetTask(index); }
    std::vector<std::string> Pending(int index) { return LogTexts(Task(index).GetPendingLog()); }
    // The lines of the task's newest log file.
    std::vector<std::string> NewestLogFile(int index) {
        const std::vector<STaskLogListItem> list = ReadTaskLogList(Task(index));
        std::vector<STaskLogItem> lines;
        if (!list.empty())
            ReadTaskLogFile(list.back().FILE_NAME, lines);
        return LogTexts(lines);
    }
    bool StatusBecomes(int index, std::uint8_t status) {
        return WaitUntil([&] { return Task(index).GetTaskStatus() == status; }, 30s);
    }
    void Question(const std::string& text, int answer) {
        Answers().ExpectMessageBox(QString::fromStdString(text), answer, MessageIcon::Question);
    }

    // Runs a backup task "nightly" of the table `table` in `database`, which `other` holds locked:
    // the run waits for the table, deaf to a stop, until it is cut off. The table's name is the
    // test's own, so the sessions of tests beside it do not count.
    void RunHeldBackup(testsupport::TestServer& source, const std::string& database,
                       testsupport::TestServer& other, const std::string& held) {
        source.Exec("CREATE TABLE `" + database + "`.`" + held + "` (id INT PRIMARY KEY)");
        source.Exec("INSERT INTO `" + database + "`.`" + held + "` VALUES (1)");
        CTaskItem backup;
        backup.SetTaskName("nightly");
        backup.SetTaskType(TaskType::BackupToSqlFiles);
        backup.SetLogListFile("nightly.log.list");
        backup.SetBackupHistoryFile("nightly.his");
        backup.SetSourceMySQLServer(testsupport::ServerRecordFor(source));
        SDatabaseInfo whole;
        whole.SELECTED = Selected::Whole;
        whole.DATABASE = database;
        STableInfo table;
        table.SELECTED = Selected::Whole;
        table.TABLE_TYPE = TableType::Table;
        table.DATABASE = database;
        table.TABLE_NAME = held;
        whole.TABLES.push_back(table);
        SBackupDatabases databases;
        databases.ARRAY_DATABASES_INFO.push_back(whole);
        backup.SetBackupDatabases(databases);
        SBackupOptions options;
        options.DIRECTORY = DataFolderPath() + "Data/";
        backup.SetBackupOptions(options);
        Open({backup});
        ASSERT_EQ(g_TaskServer.StartAll(), CTaskServer::kSuccess); // as start-up leaves it

        other.Exec("LOCK TABLES `" + database + "`.`" + held + "` WRITE");
        Select({0});
        Question("Do you want to run the task (nightly) now?", IDYES);
        Click(ID_RUN_IMMEDIATELY);
        ASSERT_TRUE(StatusBecomes(0, TaskStatus::Running));
        // The run waits for the table (the session that holds it runs no statement).
        ASSERT_TRUE(WaitUntil([&] { return testsupport::SessionsRunning(source, held) > 0; }, 30s));
    }

    // What a command that waits for a run the server holds let the window do meanwhile.
    struct SeenWhileWaiting {
        int ticks = 0;
        int paints = 0;
        bool commandsGreyed = true;
        bool waitWindowShown = false;
    };
    // Runs the command, answering its question Yes, while the run of task 0 is held, and watches
    // the window until the task's worker is gone. With `cancel`, Cancel in the small wait window is
    // clicked as soon as it shows.
    SeenWhileWaiting RunWhileTheRunIsHeld(int command, const QString& question, bool cancel) {
        SeenWhileWaiting seen;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!g_TaskServer.HasTaskThread(0))
                return; // the wait has ended
            ++seen.ticks;
            seen.commandsGreyed = seen.commandsGreyed && !Enabled(ID_RUN_STOP) && !Enabled(ID_TASK_DELETE);
            if (seen.ticks == 3)
                View().List()->viewport()->update();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* wait = qobject_cast<platform::ui::WorkWaitDialog*>(window);
                if (!wait || !wait->isVisible())
                    continue;
                seen.waitWindowShown = true;
                if (cancel)
                    wait->findChild<QPushButton*>(QLatin1String(platform::ui::WorkWaitDialog::kCancelName))
                        ->click();
            }
        });
        EventCounter paints(View().List()->viewport(), QEvent::Paint, [&] {
            if (g_TaskServer.HasTaskThread(0))
                ++seen.paints;
        });
        tick.start(20);
        Tick(); // the row and the commands show the run
        Answers().ExpectMessageBox(question, IDYES, MessageIcon::Question);
        Click(command);
        tick.stop();
        return seen;
    }

    testsupport::TestServer m_db{testsupport::kBrowsedServer};
};

} // namespace

TEST_F(RunCommands, RunImmediatelyRunsAManualScriptOnceAndTheRowFollows) {
    Open({Script("once", {"SELECT 1"}, 0)});
    Select({0});
    Question("Do you want to run the task (once) now?", IDYES);
    Click(ID_RUN_IMMEDIATELY);
    ASSERT_TRUE(WaitUntil([&] { return !g_TaskServer.HasTaskThread(0); }, 30s));
    Tick();
    EXPECT_EQ(Cell(0, 1), "Stopped");
    EXPECT_FALSE(Cell(0, 2).empty()) << "last run shown";
    const std::vector<std::string> lines = LogTexts(AllTaskLogLines(Task(0)));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Run task immediately");
    EXPECT_TRUE(Contains(lines, "Finished")) << ::testing::PrintToString(lines);
}

TEST_F(RunCommands, StopOfARunningScriptAsksEndsItWithinTheWaitAndWritesStopTaskIntoItsLog) {
    Open({Script("long", {"SELECT SLEEP(60)"}, 0)});
    Select({0});
    Question("Do you want to run the task (long) now?", IDYES);
    Click(ID_RUN_IMMEDIATELY);
    ASSERT_TRUE(StatusBecomes(0, 3));
    Tick();
    EXPECT_EQ(Cell(0, 1).rfind("Running...", 0), 0u) << Cell(0, 1);
    EXPECT_FALSE(Enabled(ID_RUN_IMMEDIATELY));

    // No keeps it running.
    Question("Do you want to STOP the task (long -- Running) now?", IDNO);
    Click(ID_RUN_STOP);
    EXPECT_EQ(Task(0).GetTaskStatus(), TaskStatus::Running);

    Question("Do you want to STOP the task (long -- Running) now?", IDYES);
    const auto before = std::chrono::steady_clock::now();
    Click(ID_RUN_STOP);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 40s) << "the stop waited for the statement";
    EXPECT_EQ(Task(0).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(Cell(0, 1), "Stopped");
    EXPECT_TRUE(Contains(NewestLogFile(0), "Stop task"));
}

TEST_F(RunCommands, StartStartsOnlyStoppedScheduledTasksAndStopOfAWaitingOneAsksNothing) {
    Open({Script("manual", {"SELECT 1"}, 0), Script("waiting", {"SELECT 1"}, 1),
          Script("daily", {"SELECT 1"}, 1)});
    g_TaskServer.StartTaskThread(1);
    ASSERT_TRUE(StatusBecomes(1, 1));
    Select({0, 1, 2});
    Click(ID_RUN_START);
    ASSERT_TRUE(StatusBecomes(2, 1));
    Tick();
    EXPECT_EQ(Cell(2, 1), "Waiting...");
    EXPECT_FALSE(Cell(2, 3).empty()) << "next run shown";
    EXPECT_EQ(Pending(2), std::vector<std::string>({"Start task"}));
    EXPECT_TRUE(Pending(0).empty());
    EXPECT_TRUE(Pending(1).empty());
    EXPECT_FALSE(g_TaskServer.HasTaskThread(0));

    Select({2});
    Click(ID_RUN_STOP); // waiting: no question
    EXPECT_EQ(Task(2).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_FALSE(g_TaskServer.HasTaskThread(2));
    EXPECT_EQ(NewestLogFile(2), std::vector<std::string>({"Start task", "Stop task"}));
}

TEST_F(RunCommands, RunImmediatelyAsksOncePerStoppedTaskAndNoLeavesItAlone) {
    Open({Script("one", {"SELECT 1"}, 0), Script("two", {"SELECT 1"}, 0)});
    Select({0, 1});
    Question("Do you want to run the task (one) now?", IDNO);
    Question("Do you want to run the task (two) now?", IDNO);
    Click(ID_RUN_IMMEDIATELY);
    for (int i : {0, 1}) {
        EXPECT_EQ(Task(i).GetRunNow(), 0);
        EXPECT_FALSE(g_TaskServer.HasTaskThread(i));
        EXPECT_TRUE(Pending(i).empty());
    }
}

TEST_F(RunCommands, StartAllAndStopAllAskFirstAndStopAllKeepsStopTaskPending) {
    Open({Script("a", {"SELECT 1"}, 1), Script("b", {"SELECT 1"}, 1), Script("m", {"SELECT 1"}, 0)});
    Question("Do you want to start all scheduled tasks now?", IDNO);
    Click(ID_RUN_START_ALL);
    EXPECT_FALSE(g_TaskServer.HasTaskThread(0));

    Question("Do you want to start all scheduled tasks now?", IDYES);
    Click(ID_RUN_START_ALL);
    ASSERT_TRUE(StatusBecomes(0, 1));
    ASSERT_TRUE(StatusBecomes(1, 1));
    EXPECT_FALSE(g_TaskServer.HasTaskThread(2));
    Tick();
    EXPECT_FALSE(Enabled(ID_RUN_START_ALL));

    Question("Do you want to STOP ALL tasks now?", IDYES);
    Click(ID_RUN_STOP_ALL);
    for (int i : {0, 1}) {
        EXPECT_EQ(Task(i).GetTaskStatus(), TaskStatus::Stopped);
        // Written by the stop: "Start task" only; "Stop task" waits for the next log file.
        EXPECT_EQ(NewestLogFile(i), std::vector<std::string>({"Start task"}));
        EXPECT_EQ(Pending(i), std::vector<std::string>({"Stop task"}));
    }
    Tick();
    EXPECT_EQ(Cell(0, 1), "Stopped");
}

// The main window closed while a backup waits for a table another session holds locked: the task
// list is saved with the run stopped, and the task comes back stopped and runnable.
TEST_F(RunCommands, ACloseDuringARunSavesTheTaskStoppedAndItComesBackRunnable) {
    testsupport::TestServer source("mariadb");
    testsupport::ScratchDatabase database(source, "closerun");
    testsupport::TestServer other("mariadb");
    RunHeldBackup(source, database.Name(), other, "held_by_other");
    ASSERT_FALSE(HasFatalFailure());

    Question("Quit the application and stop all tasks?", IDYES);
    Click(ID_APP_EXIT);
    ASSERT_TRUE(m_frame->IsClosed());
    other.Exec("UNLOCK TABLES");

    std::vector<CTaskItem> saved;
    ASSERT_TRUE(ReadTaskListFile(TaskListPath(), saved));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].GetTaskStatus(), TaskStatus::Stopped);

    m_frame.reset();
    std::uint32_t signature = 0;
    ASSERT_EQ(LoadTaskList(TaskListPath(), signature), 1);
    Open({});
    Select({0});
    EXPECT_EQ(Task(0).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_EQ(Cell(0, 1), "Stopped");
    EXPECT_TRUE(Enabled(ID_RUN_IMMEDIATELY));
}

// A stop of a run the server holds waits up to 3 s for the worker before it cuts the run off. The
// window's event loop runs on meanwhile (its timers fire and it repaints), with Stop and the other
// task commands greyed and the window's close refused; then the task is stopped.
TEST_F(RunCommands, StopOfARunTheServerHoldsKeepsTheWindowAliveWhileItWaits) {
    testsupport::TestServer source("mariadb");
    testsupport::ScratchDatabase database(source, "stopheld");
    testsupport::TestServer other("mariadb");
    RunHeldBackup(source, database.Name(), other, "held_at_stop");
    ASSERT_FALSE(HasFatalFailure());

    struct Seen {
        int ticks = 0;
        int paints = 0;
        bool stopGreyed = true;
        bool deleteGreyed = true;
        bool closeRefused = true;
        bool running = true;
    } seen;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!g_TaskServer.HasTaskThread(0))
            return; // the stop has ended the wait
        ++seen.ticks;
        seen.stopGreyed = seen.stopGreyed && !Enabled(ID_RUN_STOP);
        seen.deleteGreyed = seen.deleteGreyed && !Enabled(ID_TASK_DELETE);
        seen.running = seen.running && Task(0).GetTaskStatus() == TaskStatus::Running;
        if (seen.ticks == 2)
            seen.closeRefused = !m_frame->close() && !m_frame->IsClosed();
        if (seen.ticks == 3)
            View().List()->viewport()->update();
    });
    // Paints of the task list that come while the stop waits.
    EventCounter paints(View().List()->viewport(), QEvent::Paint, [&] {
        if (g_TaskServer.HasTaskThread(0))
            ++seen.paints;
    });
    tick.start(20);
    Tick(); // the row and the commands show the run
    Question("Do you want to STOP the task (nightly -- Running) now?", IDYES);
    Click(ID_RUN_STOP);
    tick.stop();
    other.Exec("UNLOCK TABLES");

    EXPECT_GE(seen.ticks, 3) << "the event loop ran while the stop waited";
    EXPECT_GT(seen.paints, 0) << "the window repainted while the stop waited";
    EXPECT_TRUE(seen.stopGreyed);
    EXPECT_TRUE(seen.deleteGreyed);
    EXPECT_TRUE(seen.closeRefused);
    EXPECT_TRUE(seen.running) << "the task showed running until the stop ended";
    EXPECT_EQ(Task(0).GetTaskStatus(), TaskStatus::Stopped);
    EXPECT_FALSE(g_TaskServer.HasTaskThread(0));
    EXPECT_TRUE(Enabled(ID_RUN_IMMEDIATELY));
    EXPECT_TRUE(Enabled(ID_TASK_DELETE));
    Tick();
    EXPECT_EQ(Cell(0, 1), "Stopped");
    const std::vector<std::string> lines = NewestLogFile(0);
    EXPECT_TRUE(Contains(lines, "Stop task")) << ::testing::PrintToString(lines);
}

// Delete of a task whose run the server holds waits for the run as Stop does: the window's event
// loop runs on and it repaints, with the task commands greyed and the small window with Cancel
// shown; then the task is gone.
TEST_F(RunCommands, DeleteOfARunTheServerHoldsKeepsTheWindowAliveWhileItWaits) {
    testsupport::TestServer source("mariadb");
    testsupport::ScratchDatabase database(source, "deleteheld");
    testsupport::TestServer other("mariadb");
    RunHeldBackup(source, database.Name(), other, "held_at_delete");
    ASSERT_FALSE(HasFatalFailure());

    const SeenWhileWaiting seen =
        RunWhileTheRunIsHeld(ID_TASK_DELETE, DeleteTasksQuestion({QStringLiteral("nightly")}, 1), false);
    other.Exec("UNLOCK TABLES");
    EXPECT_GE(seen.ticks, 3) << "the event loop ran while the delete waited";
    EXPECT_GT(seen.paints, 0) << "the window repainted while the delete waited";
    EXPECT_TRUE(seen.commandsGreyed);
    EXPECT_TRUE(seen.waitWindowShown);
    EXPECT_EQ(g_TaskServer.GetTaskCount(), 0);
    EXPECT_EQ(RowCount(), 0);
}

// The close of the window during a run the server holds waits the same way; Cancel in the small
// window ends the wait at once, and the window closes with the task saved stopped.
TEST_F(RunCommands, CloseDuringARunTheServerHoldsKeepsTheWindowAliveAndCancelEndsTheWait) {
    testsupport::TestServer source("mariadb");
    testsupport::ScratchDatabase database(source, "closeheld");
    testsupport::TestServer other("mariadb");
    RunHeldBackup(source, database.Name(), other, "held_at_close");
    ASSERT_FALSE(HasFatalFailure());

    const SeenWhileWaiting seen =
        RunWhileTheRunIsHeld(ID_APP_EXIT, QStringLiteral("Quit the application and stop all tasks?"), true);
    other.Exec("UNLOCK TABLES");
    EXPECT_GT(seen.ticks, 0) << "the event loop ran while the close waited";
    EXPECT_TRUE(seen.waitWindowShown);
    EXPECT_TRUE(m_frame->IsClosed());
    std::vector<CTaskItem> saved;
    ASSERT_TRUE(ReadTaskListFile(TaskListPath(), saved));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].GetTaskStatus(), TaskStatus::Stopped);
}

TEST_F(RunCommands, SelectAllSelectsEveryRow) {
    Open({Script("a", {"SELECT 1"}, 0), Script("b", {"SELECT 1"}, 0), Script("c", {"SELECT 1"}, 0)});
    Click(ID_RUN_SELECT_ALL);
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({0, 1, 2}));
}
