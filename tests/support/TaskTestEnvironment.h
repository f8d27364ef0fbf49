#pragma once
// The program-wide settings a task run reads, set up for one test: a private data folder and
// program folder, default program options; everything is put back when the object goes.

#include "support/DataFiles.h"
#include "support/TempFolder.h"

#include "model/CTaskItem.h"
#include "model/SSystemOptions.h"
#include "model/STaskLogItem.h"
#include "model/TaskCodes.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// The user a runner's start decides by when a test starts it inside the test program: an ordinary
// one, so that a test run as root never gives up its rights (engine/RunnerStart.h).
inline constexpr uid_t kInProcessRunner = 1000;

class TestServer;

class TaskTestEnvironment {
public:
    TaskTestEnvironment();
    ~TaskTestEnvironment();
    TaskTestEnvironment(const TaskTestEnvironment&) = delete;
    TaskTestEnvironment& operator=(const TaskTestEnvironment&) = delete;

    std::string DataFolder() const { return m_data.Folder(); }
    std::string ProgramFolder() const { return m_program.Folder(); }
    std::string LogsFolder() const { return m_data.Folder() + "Logs/"; }
    // Writes "dvnpro.ini" in the program folder.
    void WriteIniFile(const std::string& text) const;
    // Changes the program options.
    void SetOptions(const std::function<void(SSystemOptions&)>& change) const;

private:
    TempFolder m_data;
    TempFolder m_program;
    ScopedDataFolder m_folders{m_data.Folder(), m_program.Folder()};
    SSystemOptions m_savedOptions;
};

// A task of type 5 that runs the statements on the test server, named "script".
CTaskItem ScriptTask(TestServer& server, const std::vector<std::string>& statements,
                     std::uint8_t runType = RunType::Manual);

// Gives the task history and log list files of its own when `before` tasks came before it in a task
// server, as the tasks of a task list have: "<stem>-<before><extension>" ("script-1.log.list"); the
// first task's names stay as they are.
void NameTaskFilesApart(CTaskItem& task, std::int32_t before);

// The texts of log lines, in order.
std::vector<std::string> LogTexts(const std::vector<STaskLogItem>& lines);

// Polls the condition every 10 ms until it holds or the time is up; returns its last value.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

} // namespace testsupport
