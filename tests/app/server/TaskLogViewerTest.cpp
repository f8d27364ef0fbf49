/*
 * Tests for the task log viewer. Each test queues its dialogs, file pickers and message boxes with
 * Answers() before the View Log click, and they are played in that order while the modal viewer
 * runs its callback. The viewer opens on a task's pending lines, or, when there are none, posts
 * the log file chooser at once. Display Previous opens the chooser to load a file from the task's
 * log list. Delete Current removes the lines shown, or the file shown and its list entry, and
 * Export TXT writes the shown lines in LogExportText's format. The lines come either from a real
 * script run on a test server or from log files the tests write and add to the task's log list.
 */
#include "support/ui/app/ViewFixture.h"

#include "app/CQuarrowView.h"
#include "app/CSelectTaskLogDlg.h"
#include "app/CTaskLogDlg.h"
#include "app/CommandIds.h"
#include "app/TaskLogTexts.h"
#include "engine/CTaskServer.h"
#include "model/DataFolderUse.h"
#include "model/TaskFileLists.h"
#include "model/TaskLogFiles.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/WorkWaitDialog.h"
#include "support/TaskLogLines.h"
#include "support/TaskTestEnvironment.h"
#include "support/TestServer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fstream>
#include <future>
#include <sstream>
#include <thread>

using namespace apptest;
using namespace cmd;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testsupport::Answers;
using testsupport::LogTexts;

namespace {

// Reads in binary mode, so the "\r\n" line ends of an export are compared exactly as written; a
// file that cannot be opened yields an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every line built here carries the same fixed time stamp, so a later LogExportText of lines built
// again the same way matches the export of the lines written earlier.
STaskLogItem Line(std::uint8_t type, const std::string& text) {
    return testsupport::LogLineAt({2031, 5, 6, 7, 8, 9, 3}, type, text);
}

// Column 2 of each top-level row holds the line's text; the other columns are not compared.
std::vector<std::string> Shown(QDialog& dialog) {
    std::vector<std::string> texts;
    QTreeWidget* list = FindControl<QTreeWidget>(&dialog, CTaskLogDlg::kLogListId);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.push_back(list->topLevelItem(i)->text(2).toStdString());
    return texts;
}

// The viewer's commands are QActions found by the name ControlName gives the id. Triggering one
// runs the command inside the modal callback, together with any message boxes or pickers queued
// for it.
void Trigger(QDialog& dialog, int id) {
    dialog.findChild<QAction*>(platform::ui::ControlName(id))->trigger();
}

// Plays the chooser: clicks the entry at position (newest first) and Display.
void ChooseLog(int position) {
    // Queued for the next chooser; the callback sets the row and clicks Display, which makes the
    // viewer load that file.
    Answers().ExpectDialog(QStringLiteral("CSelectTaskLogDlg"), IDCANCEL, [position](QDialog& chooser) {
        QListWidget* files = FindControl<QListWidget>(&chooser, CSelectTaskLogDlg::kLogFilesId);
        files->setCurrentRow(position);
        QTest::mouseClick(FindControl<QPushButton>(&chooser, CSelectTaskLogDlg::kDisplayId), Qt::LeftButton);
    });
}

class TaskLogViewer : public ViewFixture {
protected:
    // GetTask is dereferenced without a check, so the index must be one of the tasks passed to
    // Open.
    CTaskItem& Task(int index) { return *g_TaskServer.GetTask(index); }
    // Writes a log file of the task with the lines and adds it to its log list.
    void AddLogFile(int index, const std::string& name, const std::vector<STaskLogItem>& lines) {
        // An ASSERT in a void helper returns only from the helper, so the test that called it goes
        // on after a failure.
        STaskLogListItem entry;
        ASSERT_EQ(WriteTaskLogFile(name, lines, entry), 1);
        // The list is read again from its file and the entry is appended, so the file added last
        // is the newest one and stands at chooser position 0.
        std::vector<STaskLogListItem> list = ReadTaskLogList(Task(index));
        list.push_back(entry);
        ASSERT_EQ(SaveTaskLogList(Task(index).GetLogListFile(), list), 1);
    }
    void Box(const std::string& text, int answer, MessageIcon icon) {
        Answers().ExpectMessageBox(QString::fromStdString(text), answer, icon);
    }
};

} // namespace

TEST_F(TaskLogViewer, ShowsTheLinesOfARealRunAndOfEarlierFilesDeletesAndExportsThem) {
    testsupport::TestServer server{testsupport::kBrowsedServer};
    CTaskItem script = testsupport::ScriptTask(server, {"SELECT 1"}, 0);
    Open({script});
    Select({0});
    Answers().ExpectMessageBox(QStringLiteral("Do you want to run the task (script) now?"), IDYES);
    Click(ID_RUN_IMMEDIATELY);
    ASSERT_TRUE(
        testsupport::WaitUntil([] { return !g_TaskServer.HasTaskThread(0); }, std::chrono::seconds(30)));
    ASSERT_EQ(ReadTaskLogList(Task(0)).size(), 1u);
    std::vector<STaskLogItem> runLines;
    ASSERT_EQ(ReadTaskLogFile(ReadTaskLogList(Task(0))[0].FILE_NAME, runLines), 1);
    const std::vector<std::string> run = LogTexts(runLines);
    // A pending line added after the run makes the viewer open on it rather than on the chooser.
    Task(0).AddLog(LogType::Warning, "pending warning");

    const std::string exported = m_root.Folder() + "exported";
    // While this callback runs, the queued answers below are used up in order: the chooser (the
    // run's file), the save picker for the export, the delete question, and then the warning from
    // the second delete, which has nothing left to delete.
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Task Log - script"));
        EXPECT_EQ(Shown(dialog), std::vector<std::string>({"pending warning"}));
        // The run's log file, chosen in the chooser.
        Trigger(dialog, CTaskLogDlg::ID_LOG_DISPLAY_PREVIOUS);
        EXPECT_EQ(Shown(dialog), run);
        Trigger(dialog, CTaskLogDlg::ID_LOG_EXPORT_TXT);
        Trigger(dialog, CTaskLogDlg::ID_LOG_DELETE_CURRENT);
        EXPECT_TRUE(Shown(dialog).empty());
        Trigger(dialog, CTaskLogDlg::ID_LOG_DELETE_CURRENT);
    });
    ChooseLog(0);
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(exported)});
    Box("Do you want to DELETE the current logs of the task?", IDYES, MessageIcon::Question);
    Box("There are no task logs!", IDOK, MessageIcon::Exclamation);
    // The file's name is taken before the click, because the delete removes its entry from the
    // list.
    const std::string runFile = Logs() + ReadTaskLogList(Task(0))[0].FILE_NAME;
    Click(ID_TASK_VIEW_LOG);

    // The export adds ".txt" to the name the picker returned.
    EXPECT_EQ(ReadAll(exported + ".txt"), LogExportText(runLines, GetSystemOptions()));
    EXPECT_FALSE(Exists(runFile));
    EXPECT_TRUE(ReadTaskLogList(Task(0)).empty());
    // Deleting the list's only entry removes the log list file itself.
    EXPECT_FALSE(Exists(Logs() + "script.log.list"));
    // The pending line was only shown, never touched.
    EXPECT_EQ(LogTexts(Task(0).GetPendingLog()), std::vector<std::string>({"pending warning"}));
}

// Deleting a log file changes the task's log list in its file: that is read and written off the
// window's thread, so while a run has the lists the window keeps answering with a wait window, and
// once they are free the file and its entry are gone, the older file's entry kept.
TEST_F(TaskLogViewer, DeletingALogFileWaitsForTheListsOffTheWindowsThread) {
    Open({ManualTask("t")});
    AddLogFile(0, "t-1.log", {Line(LogType::Information, "first run")});
    AddLogFile(0, "t-2.log", {Line(LogType::Information, "second run")});
    ASSERT_FALSE(Task(0).HoldsLogList()) << "its file is the truth";
    Select({0});
    std::promise<void> held;
    std::promise<void> release;
    std::thread run;
    int ticksWhileWaiting = 0;
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [&](QDialog& dialog) {
        // With no pending lines the viewer posts the chooser; sending the posted events runs it
        // now, so ChooseLog(0) loads t-2.log before the check.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Shown(dialog), std::vector<std::string>({"second run"}));
        // Stands for a run that has the lists: the delete waits until it lets them go.
        run = std::thread([&held, released = release.get_future()] {
            // This thread holds the file lists until it is released. The delete has to wait for it
            // while the viewer's event loop keeps the timer below ticking.
            const auto lists = LockTaskFileLists();
            held.set_value();
            released.wait_for(std::chrono::seconds(10)); // a delete on the window's thread never lets go
        });
        // Waiting here makes sure the lists are taken before the delete starts.
        held.get_future().wait();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            auto* wait = dialog.findChild<platform::ui::WorkWaitDialog*>();
            // The release comes only on the third tick that sees the wait window visible, which
            // shows the window kept answering while the delete waited.
            if (wait && wait->isVisible() && ++ticksWhileWaiting == 3)
                release.set_value();
        });
        tick.start(10);
        Trigger(dialog, CTaskLogDlg::ID_LOG_DELETE_CURRENT);
        tick.stop();
        EXPECT_TRUE(Shown(dialog).empty());
        // The viewer's own copy of the list goes from two entries to one.
        EXPECT_EQ(static_cast<CTaskLogDlg&>(dialog).LogList().size(), 1u);
    });
    ChooseLog(0);
    Box("Do you want to DELETE the current logs of the task?", IDYES, MessageIcon::Question);
    Click(ID_TASK_VIEW_LOG);
    // If fewer than three ticks were seen, the promise was never set: it is set here so the thread
    // ends at once, and a second set_value is avoided.
    if (ticksWhileWaiting < 3)
        release.set_value();
    ASSERT_TRUE(run.joinable());
    run.join();

    EXPECT_GE(ticksWhileWaiting, 3) << "the window waited for the lists on its own thread";
    EXPECT_FALSE(Exists(Logs() + "t-2.log"));
    EXPECT_TRUE(Exists(Logs() + "t-1.log"));
    const std::vector<STaskLogListItem> list = ReadTaskLogList(Task(0));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].FILE_NAME, "t-1.log");
}

TEST_F(TaskLogViewer, DeletingThePendingLinesRemovesOnlyTheLinesShown) {
    Open({ManualTask("t")});
    Task(0).AddLog(LogType::Information, "shown one");
    Task(0).AddLog(LogType::Error, "shown two");
    Select({0});
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [&](QDialog& dialog) {
        // This line is not among the lines shown, so Delete Current takes only the two shown lines
        // and this one stays pending.
        Task(0).AddLog(LogType::Information, "logged meanwhile");
        Trigger(dialog, CTaskLogDlg::ID_LOG_DELETE_CURRENT);
        EXPECT_TRUE(Shown(dialog).empty());
    });
    Box("Do you want to DELETE the current logs of the task?", IDYES, MessageIcon::Question);
    Click(ID_TASK_VIEW_LOG);
    EXPECT_EQ(LogTexts(Task(0).GetPendingLog()), std::vector<std::string>({"logged meanwhile"}));
}

TEST_F(TaskLogViewer, WithoutPendingLinesTheChooserOpensAtOnceNewestFirst) {
    Open({ManualTask("t")});
    AddLogFile(0, "t-1.log", {Line(LogType::Information, "first run")});
    AddLogFile(0, "t-2.log", {Line(LogType::Information, "second run"), Line(5, "second failed")});
    Select({0});
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [&](QDialog& dialog) {
        QCoreApplication::sendPostedEvents();
        auto& viewer = static_cast<CTaskLogDlg&>(dialog);
        // LogFileIndex counts the log list from the oldest entry, while the chooser counts from
        // the newest. Chooser position 1 of two is therefore index 0 (t-1.log), and the later
        // ChooseLog(0) gives index 1.
        EXPECT_EQ(viewer.LogFileIndex(), 0);
        EXPECT_EQ(Shown(dialog), std::vector<std::string>({"first run"}));
        // Export with a name of the task's, all lines, the error line as an error.
        Trigger(dialog, CTaskLogDlg::ID_LOG_DISPLAY_PREVIOUS);
        EXPECT_EQ(viewer.LogFileIndex(), 1);
        Trigger(dialog, CTaskLogDlg::ID_LOG_EXPORT_TXT);
    });
    // The newest file stands first: position 1 is the older one.
    Answers().ExpectDialog(QStringLiteral("CSelectTaskLogDlg"), IDCANCEL, [](QDialog& chooser) {
        QListWidget* files = FindControl<QListWidget>(&chooser, CSelectTaskLogDlg::kLogFilesId);
        EXPECT_EQ(files->count(), 2);
        EXPECT_EQ(files->currentRow(), 0) << "the newest is chosen at first";
        // Display without a choice is refused.
        files->clearSelection();
        QTest::mouseClick(FindControl<QPushButton>(&chooser, CSelectTaskLogDlg::kDisplayId), Qt::LeftButton);
        EXPECT_TRUE(chooser.isVisible());
        files->setCurrentRow(1);
        QTest::mouseClick(FindControl<QPushButton>(&chooser, CSelectTaskLogDlg::kDisplayId), Qt::LeftButton);
    });
    // This warning answers the Display click made with no row selected inside the chooser above,
    // so it is queued between that chooser and the next one.
    Box("Please select a task log.", IDOK, MessageIcon::Exclamation);
    ChooseLog(0);
    const std::string exported = m_root.Folder() + "second.txt";
    // The older, longer content checks that the export replaces the whole file and leaves no tail
    // of it.
    WriteFile(exported, "an older and longer content that must go entirely");
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(exported)});
    Click(ID_TASK_VIEW_LOG);
    const std::string text = ReadAll(exported);
    EXPECT_EQ(text, LogExportText({Line(LogType::Information, "second run"), Line(5, "second failed")},
                                  GetSystemOptions()));
    // Each exported line ends with "\r\n", and its fields are separated by tabs.
    EXPECT_NE(text.find("]\tError Info\tsecond failed\r\n"), std::string::npos);
}

// Export to TXT adds ".txt" to the name as typed: a text file of that final name is asked about
// before it is replaced, and No leaves it as it was.
TEST_F(TaskLogViewer, ExportAsksBeforeItReplacesTheTextFileThatTheAddedExtensionNames) {
    Open({ManualTask("t")});
    Task(0).AddLog(LogType::Information, "line");
    Select({0});
    const std::string typed = m_root.Folder() + "Log of t";
    const std::string file = WriteFile(typed + ".txt", "an older export");
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [&](QDialog& dialog) {
        Trigger(dialog, CTaskLogDlg::ID_LOG_EXPORT_TXT);
        // After No the picker opens again and is cancelled, so the first export leaves the file as
        // it was.
        EXPECT_EQ(ReadAll(file), "an older export");
        Trigger(dialog, CTaskLogDlg::ID_LOG_EXPORT_TXT);
    });
    const QString question = QStringLiteral("Log of t.txt already exists.\nDo you want to replace it?");
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(typed)});
    Answers().ExpectMessageBox(question, IDNO, MessageIcon::Exclamation);
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {}); // again, and cancelled
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(typed)});
    Answers().ExpectMessageBox(question, IDYES, MessageIcon::Exclamation);
    Click(ID_TASK_VIEW_LOG);
    EXPECT_EQ(ReadAll(file), LogExportText(Task(0).GetPendingLog(), GetSystemOptions()));
    // Only the name with ".txt" added is written; the name as typed is never created.
    EXPECT_FALSE(Exists(typed));
}

TEST_F(TaskLogViewer, ExportWithoutLinesWarnsAndAFailedExportNamesTheFile) {
    Open({ManualTask("t")});
    Task(0).AddLog(LogType::Information, "line");
    Select({0});
    // The folder does not exist, so the write fails and the message names the full path.
    const std::string blocked = m_root.Folder() + "no such folder/log.txt";
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL,
                           [&](QDialog& dialog) { Trigger(dialog, CTaskLogDlg::ID_LOG_EXPORT_TXT); });
    Answers().ExpectFilePicker(platform::ui::FilePickerKind::SaveFile, {QString::fromStdString(blocked)});
    Box("Failed to export the task log to the file " + blocked + "!", IDOK, MessageIcon::Stop);
    Click(ID_TASK_VIEW_LOG);

    // Once the pending lines are taken, the viewer opens the chooser. That chooser is cancelled,
    // so nothing is shown, and the export warns instead of asking for a file.
    Task(0).TakePendingLog();
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [&](QDialog& dialog) {
        QCoreApplication::sendPostedEvents(); // the chooser, cancelled
        EXPECT_TRUE(Shown(dialog).empty());
        Trigger(dialog, CTaskLogDlg::ID_LOG_EXPORT_TXT);
    });
    Answers().ExpectDialog(QStringLiteral("CSelectTaskLogDlg"), IDCANCEL);
    Box("There are no task logs!", IDOK, MessageIcon::Exclamation);
    Click(ID_TASK_VIEW_LOG);
}

TEST_F(TaskLogViewer, WhileTheServiceRunsTheTasksTheLogListIsReadAgainFromItsFile) {
    Open({TaskOf("svc", TaskType::ExecuteScript, RunType::EveryDay, TaskStatus::RunByService)});
    // The service wrote a log file and the log list since start-up.
    STaskLogListItem entry;
    ASSERT_EQ(WriteTaskLogFile("svc-1.log", {Line(LogType::Information, "run by the service")}, entry), 1);
    ASSERT_EQ(SaveTaskLogList("svc.log.list", {entry}), 1);
    // When the folder shows the service's tasks, the viewer reads the log list again from
    // svc.log.list, which was written after the task list was opened.
    DecideFolderUse(FolderUse::ShowsServicesTasks);
    Select({0});
    Answers().ExpectDialog(QStringLiteral("CTaskLogDlg"), IDCANCEL, [&](QDialog& dialog) {
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Shown(dialog), std::vector<std::string>({"run by the service"}));
    });
    ChooseLog(0);
    Click(ID_TASK_VIEW_LOG);
}

TEST_F(TaskLogViewer, ViewLogWithoutASelectionAsksForATask) {
    Open({ManualTask("t")});
    Answers().ExpectMessageBox(QStringLiteral("Please choose a task."), IDOK, MessageIcon::Exclamation);
    // Called directly with no row selected, so only the warning is expected.
    View().OnViewLog();
}
