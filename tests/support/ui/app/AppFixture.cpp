/*
 * Gives each app test a program start inside one temporary root. The constructor points the XDG
 * variables and the all-users folder override below that root and resets the program-wide values;
 * the destructor drops the override and resets them again. PrepareDataFolder writes the files an
 * earlier run would have left and then empties the task server. App builds the program object on
 * first use. Start queues the splash and ask-auto-run answers before InitInstance, because those
 * dialogs open during it. TearDown ends the program before the base class TearDown runs.
 */
#include "support/ui/app/AppFixture.h"

#include "app/CAskAutoRunDlg.h"
#include "app/CMainFrame.h"
#include "app/CQuarrowApp.h"
#include "app/CSplashDlg.h"
#include "engine/CTaskServer.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/AppFolders.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/SharedSettingsEdit.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskCodes.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/TaskTestEnvironment.h"
#include "support/routines/TaskServerReset.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>

namespace apptest {

CTaskItem TaskOf(const std::string& name, std::uint8_t type, std::uint8_t runType, std::uint8_t status) {
    CTaskItem task;
    task.SetTaskName(name);
    task.SetTaskType(type);
    task.SetTaskStatus(status);
    // The schedule is read out, its RUN_TYPE is changed and it is set back; its other fields keep
    // the item's defaults.
    SAutoRunOptions schedule = task.GetAutoRunOptions();
    schedule.RUN_TYPE = runType;
    task.SetAutoRunOptions(schedule);
    task.SetLogListFile(name + ".log.list");
    return task;
}

CTaskItem ManualTask(const std::string& name) {
    return TaskOf(name, TaskType::ExecuteScript, RunType::Manual);
}

CTaskItem ScheduledTask(const std::string& name) {
    return TaskOf(name, TaskType::ExecuteScript, RunType::EveryDay);
}

void ResetProgramState() {
    testsupport::ClearTaskServer();
    // A default-constructed SSystemOptions replaces whatever options an earlier test left.
    SetSystemOptions(SSystemOptions{});
    g_ServerList.clear();
    // Ends any shared edit of the task list or the settings that an earlier test left open.
    EndSharedTaskListEdit();
    EndSharedSettingsEdit();
    // No data folder chosen, its use as before any start.
    ChooseDataFolder({});
}

// m_root is declared before the ScopedEnvironment members, so its Folder() already exists when
// these initializers run.
AppFixture::AppFixture()
    : m_dataHome("XDG_DATA_HOME", QByteArray::fromStdString(m_root.Folder() + "user")),
      m_configHome("XDG_CONFIG_HOME", QByteArray::fromStdString(m_root.Folder() + "config")),
      m_stateHome("XDG_STATE_HOME", QByteArray::fromStdString(m_root.Folder() + "state")) {
    std::filesystem::create_directories(UserBase());
    std::filesystem::create_directories(CommonBase());
    // The all-users folder is redirected before ResetProgramState, so nothing resolves it to the
    // real machine folder.
    OverrideCommonAppDataFolder(CommonBase());
    ResetProgramState();
}

AppFixture::~AppFixture() {
    // The override is cleared first so the following reset no longer sees the temporary root.
    OverrideCommonAppDataFolder({});
    ResetProgramState();
}

void AppFixture::TearDown() {
    // ExitInstance runs only when App() made the program, and the program is destroyed before the
    // base class TearDown.
    if (m_app)
        m_app->ExitInstance();
    m_app.reset();
    UiTest::TearDown();
}

std::string AppFixture::UserDataFolder() const {
    return DataFolderBelow(UserBase());
}

std::string AppFixture::CommonDataFolder() const {
    return DataFolderBelow(CommonBase());
}

void AppFixture::PrepareDataFolder(const std::vector<CTaskItem>& tasks, const std::string& base) {
    // An empty base means the user's base.
    const std::string below = base.empty() ? UserBase() : base;
    ASSERT_TRUE(CreateDataFolderBelow(below));
    // Makes the new folder the data folder for this scope, so DataFolderPath() and
    // SaveSystemOptions write into it.
    const testsupport::ScopedDataFolder folder(DataFolderBelow(below));
    for (CTaskItem task : tasks)
        g_TaskServer.AddTask(task);
    // Both saves must return 1; a failed ASSERT leaves the function, and the tasks stay in the
    // server.
    ASSERT_EQ(SaveTaskList(DataFolderPath() + "tasks_pro.tsk"), 1);
    ASSERT_EQ(SaveSystemOptions(), 1);
    // The test starts with an empty task server, as if nothing had been loaded yet.
    g_TaskServer.RemoveAllTasks();
}

CQuarrowApp& AppFixture::App() {
    if (!m_app)
        m_app = std::make_unique<CQuarrowApp>(m_fakes.services, testsupport::kInProcessRunner);
    return *m_app;
}

CMainFrame& AppFixture::Frame() {
    return *App().MainFrame();
}

void AppFixture::ExpectSplash() {
    testsupport::Answers().ExpectDialog(QStringLiteral("CSplashDlg"), platform::ui::IDCANCEL,
                                        [](QDialog& splash) { QTest::mouseClick(&splash, Qt::LeftButton); });
}

bool AppFixture::Start(bool askAutoRun) {
    // The program object must exist before the dialogs it raises are expected.
    App();
    ExpectSplash();
    if (askAutoRun)
        testsupport::Answers().ExpectDialog(
            QStringLiteral("CAskAutoRunDlg"), platform::ui::IDCANCEL, [](QDialog& ask) {
                // The No button is found by its control id and clicked.
                QTest::mouseClick(platform::ui::FindControl<QPushButton>(&ask, CAskAutoRunDlg::kNoId),
                                  Qt::LeftButton);
            });
    return App().InitInstance();
}

} // namespace apptest
