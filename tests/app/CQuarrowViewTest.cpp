/*
 * Tests the task list view through a fixture that loads tasks into the global task server and
 * opens them in the frame. Each test changes task state on g_TaskServer directly, as a worker
 * would, then calls Tick or RefreshTaskList and checks what the view took up: the cell texts,
 * whether commands are enabled, the visible list widget, mouse and key handling, and header
 * sorting. SelectedTasks reports task indexes in the server, which stop matching the shown rows
 * once the view is sorted. Opened property sheets are recorded in m_sheets.shown. Message boxes
 * are answered through Answers expectations, which name the text, the reply and the icon.
 */
#include "support/ui/app/ViewFixture.h"

#include "app/CQuarrowView.h"
#include "app/CommandIds.h"
#include "engine/CTaskServer.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "platform/ui/DialogResult.h"
#include "support/ui/UiTest.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace apptest;
using namespace cmd;
using platform::ui::IDNO;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

// Adds nothing to ViewFixture; it only names the suite, and every helper used below comes from the
// fixture.
class TaskListView : public ViewFixture {};

} // namespace

TEST_F(TaskListView, RowsShowEachTaskAndTheTickFollowsStatusAndPercentage) {
    CTaskItem daily = TaskOf("Nightly", TaskType::BackupToSqlFiles, RunType::EveryDay);
    daily.SetLastRunTime({2024, 3, 5, 2, 30, 0, 3});
    // TaskOf("Odd", 9, 7) passes a type and a run type that have no text, so columns 4 and 5 of
    // row 2 read Unknown. Column 2 holds the last run time, which is only checked for the year.
    Open({daily, ManualTask("Script"), TaskOf("Odd", 9, 7)});
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Cell(0, 0), "Nightly");
    EXPECT_EQ(Cell(0, 1), "Stopped");
    EXPECT_NE(Cell(0, 2).find("2024"), std::string::npos);
    EXPECT_EQ(Cell(0, 4), "Back up MySQL databases to SQL files");
    EXPECT_EQ(Cell(0, 5), "Every Day");
    EXPECT_EQ(Cell(1, 4), "Execute SQL script");
    EXPECT_EQ(Cell(1, 5), "Manual");
    EXPECT_EQ(Cell(2, 4), "Unknown");
    EXPECT_EQ(Cell(2, 5), "Unknown");

    // A rebuild (start-up, Load From) shows the progress at once.
    g_TaskServer.GetTask(1)->SetTaskStatus(TaskStatus::Running);
    g_TaskServer.GetTask(1)->SetTaskPercentage(45);
    // RefreshTaskList rebuilds the rows from the server, so the Running status and its 45% show
    // without waiting for a Tick.
    View().RefreshTaskList();
    EXPECT_EQ(Cell(1, 1), "Running...45%");

    // What a worker writes shows at the next tick.
    const struct {
        std::uint8_t status;
        std::int32_t percentage;
        const char* text;
    } cases[] = {{TaskStatus::Running, 45, "Running...45%"},  {TaskStatus::Running, 0, "Running..."},
                 {TaskStatus::Running, -1, "Running..."},     {TaskStatus::Running, 100, "Running...100%"},
                 {TaskStatus::Running, 101, "Running..."},    {TaskStatus::Waiting, 0, "Waiting..."},
                 {TaskStatus::RunByService, 0, "Service..."}, {42, 0, "Unknown"}};
    // The table covers the edges of the percentage: 45 and 100 are shown, but 0, -1 and 101 drop
    // the number and leave only "Running...". A status of 42, which none of the named statuses
    // match, reads Unknown.
    for (const auto& c : cases) {
        g_TaskServer.GetTask(1)->SetTaskStatus(c.status);
        g_TaskServer.GetTask(1)->SetTaskPercentage(c.percentage);
        Tick();
        // The status and percentage are streamed into the failure message so that a failing case
        // names itself.
        EXPECT_EQ(Cell(1, 1), c.text) << int(c.status) << " " << c.percentage;
    }
}

TEST_F(TaskListView, TheTickRemovesRowsOfRemovedTasksAndKeepsTheSelection) {
    Open({ManualTask("a"), ManualTask("b"), ManualTask("c"), ManualTask("d"), ManualTask("e")});
    Select({1, 4});
    // Three of five go: b, c and e.
    g_TaskServer.RemoveTask(4);
    g_TaskServer.RemoveTask(2);
    g_TaskServer.RemoveTask(1);
    // Removing tasks from the server leaves the rows alone; only the next Tick drops the rows of
    // the missing tasks.
    EXPECT_EQ(RowCount(), 5);
    Tick();
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "a");
    EXPECT_EQ(Cell(1, 0), "d");
    // Row 1 still selected, now showing the task that moved there.
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({1}));
    // A rename shows at the next tick and the selection stays.
    g_TaskServer.GetTask(1)->SetTaskName("renamed");
    Tick();
    EXPECT_EQ(Cell(1, 0), "renamed");
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({1}));
}

TEST_F(TaskListView, TheMenusFollowTheSelectionAndTheTasksStates) {
    Open({TaskOf("stopped daily", TaskType::BackupToSqlFiles, RunType::EveryDay),
          TaskOf("running", TaskType::ExecuteScript, RunType::Manual, TaskStatus::Running),
          TaskOf("stopped manual", TaskType::ExportTables, RunType::Manual)});
    // With nothing selected, New stays available but commands that need a task, such as Edit, are
    // off.
    EXPECT_TRUE(Enabled(ID_TASK_NEW));
    EXPECT_FALSE(Enabled(ID_TASK_EDIT));
    Select({0});
    // One stopped daily task enables the single-task commands and Start, while Stop stays off
    // because the task is not running.
    for (int id : {ID_TASK_EDIT, ID_TASK_CREATE_RESTORE, ID_RUN_START, ID_TASK_VIEW_LOG, ID_TASK_PROPERTIES})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(ID_RUN_STOP));
    // Rows 1 and 2 hold one running task and one stopped task. Commands for one task turn off and
    // Start is off too. Copy, Delete, Stop and Run Immediately stay on for the group.
    Select({1, 2});
    for (int id : {ID_TASK_EDIT, ID_TASK_RENAME, ID_TASK_VIEW_LOG, ID_TASK_PROPERTIES, ID_RUN_START})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {ID_TASK_COPY, ID_TASK_DELETE, ID_RUN_STOP, ID_RUN_IMMEDIATELY})
        EXPECT_TRUE(Enabled(id)) << id;
    // The worker's status change reaches the menus with the tick.
    g_TaskServer.GetTask(1)->SetTaskStatus(TaskStatus::Stopped);
    // After the server sets task 1 to Stopped, the Stop command only turns off once Tick has run.
    Tick();
    EXPECT_FALSE(Enabled(ID_RUN_STOP));

    // Tasks only shown: only Select All, View Log, Save As, Properties and the styles.
    DecideFolderUse(FolderUse::ShowsServicesTasks);
    Select({0});
    for (int id : {ID_RUN_SELECT_ALL, ID_TASK_VIEW_LOG, ID_TASK_SAVE_AS, ID_TASK_PROPERTIES, ID_VIEW_LIST})
        EXPECT_TRUE(Enabled(id)) << id;
    // Even with a task selected, the commands that create, change, run or load tasks stay off
    // under this folder use.
    for (int id :
         {ID_TASK_NEW, ID_TASK_EDIT, ID_TASK_DELETE, ID_RUN_START, ID_RUN_START_ALL, ID_TASK_LOAD_FROM})
        EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(TaskListView, TheFourStylesShowTheSameRowsAndSelection) {
    Open({ManualTask("a"), TaskOf("b", TaskType::BackupToSqlFiles, RunType::EveryDay)});
    Select({1});
    // Details is the style that starts out checked.
    EXPECT_TRUE(m_frame->Action(ID_VIEW_DETAILS)->isChecked());
    const struct {
        int id;
        QListView::ViewMode mode;
        int iconSize;
    } styles[] = {{ID_VIEW_LARGE_ICONS, QListView::IconMode, 32},
                  {ID_VIEW_SMALL_ICONS, QListView::ListMode, 18},
                  {ID_VIEW_LIST, QListView::ListMode, 18}};
    // Large icons uses IconMode at 32 pixels, while small icons and list both use ListMode at 18
    // pixels. All three share the IconList widget, which shows the same two rows and keeps row 1
    // selected from the details view.
    for (const auto& style : styles) {
        Click(style.id);
        EXPECT_TRUE(m_frame->Action(style.id)->isChecked());
        EXPECT_FALSE(m_frame->Action(ID_VIEW_DETAILS)->isChecked());
        QListView* icons = View().IconList();
        EXPECT_TRUE(icons->isVisible());
        EXPECT_EQ(icons->viewMode(), style.mode);
        EXPECT_EQ(icons->iconSize().width(), style.iconSize);
        EXPECT_EQ(icons->model()->rowCount(), 2);
        EXPECT_TRUE(icons->selectionModel()->isRowSelected(1, {}));
    }
    // The style button goes on from list to details.
    m_frame->StyleButton()->click();
    // From the list style, the button brings back the tree with ViewStyle 1. The next click moves
    // on to ViewStyle 0.
    EXPECT_EQ(View().ViewStyle(), 1);
    EXPECT_TRUE(View().List()->isVisible());
    m_frame->StyleButton()->click();
    EXPECT_EQ(View().ViewStyle(), 0);
}

TEST_F(TaskListView, AClickOnATaskEnablesItsCommandsInEveryStyle) {
    Open({TaskOf("a", TaskType::BackupToSqlFiles, RunType::Manual),
          TaskOf("b", TaskType::BackupToSqlFiles, RunType::Manual)});
    for (int style : {ID_VIEW_LARGE_ICONS, ID_VIEW_SMALL_ICONS, ID_VIEW_LIST, ID_VIEW_DETAILS}) {
        Click(style);
        // The selection is cleared on the tree even when an icon style is shown, so the checks
        // below only pass if the click itself selects the task.
        View().List()->clearSelection();
        QAbstractItemView* shown = style == ID_VIEW_DETAILS
                                       ? static_cast<QAbstractItemView*>(View().List())
                                       : static_cast<QAbstractItemView*>(View().IconList());
        ASSERT_TRUE(shown->isVisible()) << style;
        const QModelIndex second = shown->model()->index(1, 0);
        // The click lands in the middle of row 1's rectangle in whichever widget is visible. That
        // should select server task 1 and enable its commands.
        QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, shown->visualRect(second).center());
        EXPECT_EQ(View().SelectedTasks(), std::vector<int>{1}) << style;
        for (int id : {ID_TASK_EDIT, ID_TASK_DELETE, ID_TASK_COPY, ID_TASK_RENAME, ID_TASK_BACKUP_LIST,
                       ID_RUN_IMMEDIATELY, ID_TASK_VIEW_LOG, ID_TASK_PROPERTIES})
            EXPECT_TRUE(Enabled(id)) << "style " << style << " command " << id;
        // A double-click opens the properties of the task under the pointer.
        m_sheets.shown.clear();
        // m_sheets.shown was cleared above, so exactly one recorded sheet proves the double-click
        // opened task b.
        QTest::mouseDClick(shown->viewport(), Qt::LeftButton, {}, shown->visualRect(second).center());
        ASSERT_EQ(m_sheets.shown.size(), 1u) << style;
        EXPECT_EQ(m_sheets.shown[0].GetTaskName(), "b");
    }
}

TEST_F(TaskListView, TheIconStylesShowLongNamesWhole) {
    const std::string name = "Backup of the sales database every night";
    Open({ManualTask("a"), ManualTask(name)});
    for (int style : {ID_VIEW_LARGE_ICONS, ID_VIEW_SMALL_ICONS, ID_VIEW_LIST}) {
        Click(style);
        QListView* icons = View().IconList();
        const QModelIndex index = icons->model()->index(1, 0);
        const QFontMetrics metrics(icons->font());
        const QRect cell = icons->visualRect(index);
        // The 10000 pixel height only leaves room to measure the wrapped text at the cell's width.
        // In large icons, the cell must be at least as tall as the icon plus that text. In the
        // other styles, it must be at least as wide as the icon plus the name on one line.
        const QRect text = metrics.boundingRect(QRect(0, 0, cell.width(), 10000), int(Qt::TextWordWrap),
                                                QString::fromStdString(name));
        if (style == ID_VIEW_LARGE_ICONS)
            EXPECT_GE(cell.height(), icons->iconSize().height() + text.height()) << style;
        else
            EXPECT_GE(cell.width(),
                      icons->iconSize().width() + metrics.horizontalAdvance(QString::fromStdString(name)))
                << style;
    }
}

TEST_F(TaskListView, TheRightClickMenuHoldsTheTaskCommandsInOrder) {
    Open({ManualTask("a")});
    QMenu* popup = View().ContextMenu();
    ASSERT_NE(popup, nullptr);
    QStringList texts;
    // Separators are written as "-" and the other entries by their text, so the joined string
    // fixes both the order and the mnemonic ampersands.
    for (QAction* action : popup->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(
        texts.join(QStringLiteral("|")).toStdString(),
        "&New Task...|&Edit Task...|&Delete Task(s)|Delete All|Copy Task(s)|Rena&me Task|-|Create "
        "&Restore...|-|"
        "&Backup List...|-|&Start|Sto&p|Run &Immediately|Star&t All|Stop A&ll|-|Sele&ct All|-|View Lo&g...|-|"
        "Save &As...|Load &From...|-|&View|-|Pr&operties...");
}

TEST_F(TaskListView, DoubleClickOpensThePropertiesEvenOfTasksOnlyShown) {
    Open({ManualTask("a"), TaskOf("b", TaskType::BackupToDatabase, RunType::EveryDay)});
    DecideFolderUse(FolderUse::ShowsServicesTasks);
    Select({1});
    QTreeWidget* list = View().List();
    // The double-click still opens properties under the folder use that only shows tasks, whereas
    // most editing commands are off there.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->topLevelItem(1)).center());
    ASSERT_EQ(m_sheets.shown.size(), 1u);
    EXPECT_EQ(m_sheets.shown[0].GetTaskName(), "b");
}

// The keys of a Linux desktop, pressed through the window as the user presses them: Enter on a
// task opens its properties in every list style, and Ctrl+Q asks to quit as Exit does.
TEST_F(TaskListView, EnterOpensTheTaskUnderTheKeyboardAndCtrlQAsksToQuit) {
    Open({ManualTask("a"), ManualTask("b")});
    // The window must be shown and active before keyClick, because the keys are sent to the window
    // handle and not to a widget.
    m_frame->StartShown();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    for (int style : {ID_VIEW_DETAILS, ID_VIEW_LARGE_ICONS, ID_VIEW_LIST}) {
        Click(style);
        Select({1});
        QAbstractItemView* shown = style == ID_VIEW_DETAILS
                                       ? static_cast<QAbstractItemView*>(View().List())
                                       : static_cast<QAbstractItemView*>(View().IconList());
        shown->setFocus();
        m_sheets.shown.clear();
        // Return and Enter each open the properties of the focused row's task, so two sheets are
        // expected for every style, both for b.
        for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(m_frame->windowHandle(), enter);
        ASSERT_EQ(m_sheets.shown.size(), 2u) << style;
        EXPECT_EQ(m_sheets.shown[0].GetTaskName(), "b");
    }
    // Ctrl+Q must ask the same question as Exit. Answering IDNO keeps the window open, and the
    // empty Pending list below shows that the question was asked.
    Answers().ExpectMessageBox(QStringLiteral("Quit the application and stop all tasks?"), IDNO,
                               MessageIcon::Question);
    QTest::keyClick(m_frame->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(Answers().Pending().isEmpty());
    EXPECT_TRUE(m_frame->isVisible());
}

TEST_F(TaskListView, TheTickWritesOnlyWhatChangedAndNothingWhileTheWindowIsInTheTray) {
    Open({TaskOf("Nightly", TaskType::BackupToSqlFiles, RunType::EveryDay, TaskStatus::Waiting),
          ManualTask("Script"),
          TaskOf("Weekly", TaskType::BackupToSqlFiles, RunType::EveryWeek, TaskStatus::Waiting)});
    m_frame->StartShown();
    // These spies count how often the commands are updated and which rows the tick writes into the
    // tree's model.
    QSignalSpy commands(&View(), &CQuarrowView::CommandStatesChanged);
    QSignalSpy written(View().List()->model(), &QAbstractItemModel::dataChanged);

    // Nothing changed: no row written, no command updated.
    Tick();
    EXPECT_EQ(written.count(), 0);
    EXPECT_EQ(commands.count(), 0);

    // A running task's progress: its row alone, and the commands once.
    g_TaskServer.GetTask(1)->SetTaskStatus(TaskStatus::Running);
    g_TaskServer.GetTask(1)->SetTaskPercentage(45);
    Tick();
    EXPECT_EQ(Cell(1, 1), "Running...45%");
    ASSERT_GE(written.count(), 1);
    // Every dataChanged signal from this tick must concern row 1, so the other rows are not
    // rewritten, and the command states are announced once.
    for (const QList<QVariant>& change : written)
        EXPECT_EQ(change[0].toModelIndex().row(), 1);
    EXPECT_EQ(commands.count(), 1);

    // Minimised into the tray: the ticks leave the list as it was.
    m_frame->showMinimized();
    // Minimising hides the frame into the tray, and the test waits up to five seconds for the
    // window to disappear.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_frame->isVisible(); }, 5000));
    ASSERT_TRUE(m_fakes.tray->shown);
    written.clear();
    commands.clear();
    g_TaskServer.GetTask(1)->SetTaskPercentage(60);
    Tick();
    // While the window is hidden, the tick leaves the old 45% in the cell even though the server
    // now holds 60, and it emits no signals.
    EXPECT_EQ(Cell(1, 1), "Running...45%");
    EXPECT_EQ(written.count(), 0);
    EXPECT_EQ(commands.count(), 0);

    // Shown again from the tray: the progress is there at once, before any tick.
    m_fakes.tray->Click();
    // Clicking the tray icon shows the window again, brings in the 60% at once and announces the
    // command states a single time.
    ASSERT_TRUE(m_frame->isVisible());
    EXPECT_EQ(Cell(1, 1), "Running...60%");
    EXPECT_EQ(commands.count(), 1);
}

TEST_F(TaskListView, AHeaderClickSortsTheRowsAndTheCommandsActOnTheSelectedRowsTask) {
    Open({ManualTask("beta"), ManualTask("Charlie"), ManualTask("alpha")});
    const auto names = [this] {
        std::vector<std::string> shown;
        for (int row = 0; row < RowCount(); ++row)
            shown.push_back(Cell(row, 0));
        return shown;
    };
    // The first header click sorts ascending without regard to case, so Charlie follows beta. In
    // byte order, the capital C would come first.
    ClickHeader(0);
    EXPECT_EQ(names(), std::vector<std::string>({"alpha", "beta", "Charlie"}));
    ClickHeader(0);
    EXPECT_EQ(names(), std::vector<std::string>({"Charlie", "beta", "alpha"}));
    // Only the view is sorted.
    EXPECT_EQ(g_TaskServer.GetTask(0)->GetTaskName(), "beta");

    // The top row shows task 1: Properties opens that task.
    Select({0});
    // The top row shows Charlie, which is server task 1, so Properties has to open that task and
    // not task 0.
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({1}));
    Click(ID_TASK_PROPERTIES);
    ASSERT_EQ(m_sheets.shown.size(), 1u);
    EXPECT_EQ(m_sheets.shown[0].GetTaskName(), "Charlie");

    // A rename moves the row to its place, and the selection stays with the task.
    g_TaskServer.GetTask(1)->SetTaskName("aardvark");
    Tick();
    // The order is still descending, so the renamed task moves to the bottom row, and
    // SelectedTasks still reports task 1.
    EXPECT_EQ(names(), std::vector<std::string>({"beta", "alpha", "aardvark"}));
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({1}));

    // Delete removes the task of the selected row.
    Select({0});
    // Row 0 now shows beta, which is server task 0. After it is deleted, aardvark and alpha move
    // down to indexes 0 and 1.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Do you want to delete the task (beta) now?"),
                                            platform::ui::IDYES, platform::ui::MessageIcon::Question);
    Click(ID_TASK_DELETE);
    ASSERT_EQ(g_TaskServer.GetTaskCount(), 2);
    EXPECT_EQ(g_TaskServer.GetTask(0)->GetTaskName(), "aardvark");
    EXPECT_EQ(g_TaskServer.GetTask(1)->GetTaskName(), "alpha");
    EXPECT_EQ(names(), std::vector<std::string>({"alpha", "aardvark"}));

    // A new task lands in its sorted place, selected.
    m_sheets.next = ManualTask("zulu");
    // m_sheets.next is the task the new-task sheet hands back. Answering IDNO to the run question
    // only adds the task without running it.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Do you want to run the task (zulu) now?"),
                                            platform::ui::IDNO, platform::ui::MessageIcon::Question);
    Click(ID_TASK_NEW);
    EXPECT_EQ(names(), std::vector<std::string>({"zulu", "alpha", "aardvark"}));
    // zulu becomes server task 2, and the descending order puts it in the top row, selected.
    EXPECT_EQ(View().SelectedTasks(), std::vector<int>({2}));
}

TEST_F(TaskListView, TheRunTimeColumnsSortByTimeNotByText) {
    // Sunday 29 September and Monday 7 October 2024: as text, "Mon, Oct" comes before "Sun, Sep".
    CTaskItem september =
        TaskOf("september", TaskType::ExecuteScript, RunType::EveryDay, TaskStatus::Waiting);
    // september has the earlier last run and the later next run, while october has the opposite,
    // so the two columns must produce opposite orders.
    september.SetLastRunTime({2024, 9, 29, 8, 0, 0, 1});
    september.SetNextRunTime({2024, 10, 7, 8, 0, 0, 2});
    CTaskItem october = TaskOf("october", TaskType::ExecuteScript, RunType::EveryDay, TaskStatus::Waiting);
    october.SetLastRunTime({2024, 10, 7, 8, 0, 0, 2});
    october.SetNextRunTime({2024, 9, 29, 8, 0, 0, 1});
    Open({october, TaskOf("never", TaskType::ExecuteScript, RunType::EveryDay, TaskStatus::Waiting),
          september});
    // This guard makes sure that October's text sorts before September's in column 2, so a sort by
    // text would fail the checks below.
    ASSERT_LT(Cell(0, 2), Cell(2, 2)) << "the text of October sorts first";

    const struct {
        int column;
        std::vector<std::string> ascending;
    } cases[] = {{2, {"never", "september", "october"}}, {3, {"never", "october", "september"}}};
    for (const auto& c : cases) {
        ClickHeader(c.column);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Cell(row, 0), c.ascending[row]) << "column " << c.column << " row " << row;
        // A second click on the same header reverses the order, so the rows are checked against
        // the ascending list read from the end.
        ClickHeader(c.column);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Cell(row, 0), c.ascending[2 - row]) << "column " << c.column << " reversed row " << row;
    }
}
