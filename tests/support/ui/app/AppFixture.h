#pragma once
// A program start in temporary folders: the user's base ($XDG_DATA_HOME), the user's settings
// ($XDG_CONFIG_HOME), the user's state ($XDG_STATE_HOME) and the all-users base below one temporary folder,
// fake desktop services, and the program-wide values reset.

#include "support/DataFiles.h"
#include "support/TempFolder.h"
#include "support/ui/FakeDesktopServices.h"
#include "support/ui/ScopedEnvironment.h"
#include "support/ui/UiTest.h"

#include "model/CTaskItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CQuarrowApp;
class CMainFrame;

namespace apptest {

class AppFixture : public testsupport::UiTest {
protected:
    AppFixture();
    ~AppFixture() override;
    void TearDown() override;

    std::string UserBase() const { return m_root.Folder() + "user/"; }
    std::string CommonBase() const { return m_root.Folder() + "common/"; }
    std::string UserDataFolder() const;
    std::string CommonDataFolder() const;

    // Writes "tasks_pro.tsk" and "opt_pro.dll" into the data folder below base (by default the
    // user's), as an earlier run left them (the options as g_SystemOptions holds them now).
    void PrepareDataFolder(const std::vector<CTaskItem>& tasks, const std::string& base = {});

    // The program object; made at the first call.
    CQuarrowApp& App();
    CMainFrame& Frame();
    // Expects the splash, closed with a click.
    void ExpectSplash();
    // Expects the splash (closed with a click) and, when `askAutoRun`, the ask-auto-run question
    // (answered No), then starts the program.
    bool Start(bool askAutoRun = false);

    testsupport::TempFolder m_root;
    testsupport::ScopedEnvironment m_dataHome;
    testsupport::ScopedEnvironment m_configHome; // the remembered window size
    testsupport::ScopedEnvironment m_stateHome;  // the tasks an ended run kept aside
    testsupport::FakeDesktopServices m_fakes;
    // The data folder of a test that sets it without a start of the program.
    std::optional<testsupport::ScopedDataFolder> m_dataFolder;
    std::unique_ptr<CQuarrowApp> m_app;
};

// A stopped task of the type with the schedule and status; log list "<name>.log.list".
CTaskItem TaskOf(const std::string& name, std::uint8_t type, std::uint8_t runType,
                 std::uint8_t status = TaskStatus::Stopped);
// A stopped Manual task or Every Day task, of the script type.
CTaskItem ManualTask(const std::string& name);
CTaskItem ScheduledTask(const std::string& name);

// Resets the program-wide values: options, servers, the data folder (none chosen) and its use, the
// task server.
void ResetProgramState();

} // namespace apptest
