/*
 * Gives each test its own data and program folders and default program options, and restores the
 * saved options when it ends. It also builds script tasks against a test server, renames a task's
 * files by its position, collects log texts and polls for conditions.
 */
#include "support/TaskTestEnvironment.h"

#include "model/TaskCodes.h"
#include "support/TestServer.h"

#include "model/Globals.h"

#include <thread>

namespace testsupport {

// The options are saved in the initializer before the body replaces them with defaults, so the
// destructor puts back what the test found.
TaskTestEnvironment::TaskTestEnvironment() : m_savedOptions(GetSystemOptions()) {
    SetSystemOptions(SSystemOptions());
}

TaskTestEnvironment::~TaskTestEnvironment() {
    SetSystemOptions(m_savedOptions);
}

void TaskTestEnvironment::WriteIniFile(const std::string& text) const {
    WriteWholeFile(m_program.File("dvnpro.ini"), text);
}

void TaskTestEnvironment::SetOptions(const std::function<void(SSystemOptions&)>& change) const {
    // Reads, changes and writes back the whole options struct, so fields the callback leaves alone
    // keep their values.
    SSystemOptions options = GetSystemOptions();
    change(options);
    SetSystemOptions(options);
}

CTaskItem ScriptTask(TestServer& server, const std::vector<std::string>& statements, std::uint8_t runType) {
    CTaskItem task;
    task.TASK_NAME = "script";
    task.TASK_TYPE = TaskType::ExecuteScript;
    task.TASK_STATUS = TaskStatus::Stopped;
    task.LOG_LIST_FILE = "script.log.list";
    task.AUTO_RUN_OPTIONS.RUN_TYPE = runType;
    task.SOURCE_MYSQL_SERVER.SERVER = server.Info().host;
    task.SOURCE_MYSQL_SERVER.PORT = server.Info().port;
    task.SOURCE_MYSQL_SERVER.USERNAME = server.Info().user;
    task.SOURCE_MYSQL_SERVER.PASSWORD = server.Info().password;
    task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = statements;
    // The count is kept equal to the array's size.
    task.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = static_cast<std::int32_t>(statements.size());
    return task;
}

void NameTaskFilesApart(CTaskItem& task, std::int32_t before) {
    if (before <= 0)
        return;
    for (std::string* name : {&task.LOG_LIST_FILE, &task.BACKUP_HISTORY_FILE}) {
        // Inserts before the first dot, so "script.log.list" with before 2 becomes
        // "script-2.log.list". A name without a dot gets the suffix at its end, and an empty name
        // stays empty.
        const std::size_t dot = name->find('.');
        if (!name->empty())
            name->insert(dot == std::string::npos ? name->size() : dot, "-" + std::to_string(before));
    }
}

std::vector<std::string> LogTexts(const std::vector<STaskLogItem>& lines) {
    std::vector<std::string> texts;
    for (const STaskLogItem& line : lines)
        texts.push_back(line.INFORMATION);
    return texts;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace testsupport
