// dorvane-tasks: writes a data folder with COUNT scheduled backup tasks for bench/idle-tasks.sh and
// bench/stop-tasks.sh: `tasks_pro.tsk` and, with --history N, a backup history of N runs and a log
// list of N log files per task. Every task runs once a day, twelve hours from now, so none becomes
// due while a benchmark runs. The options file `opt_pro.dll` is the one a user has after the first
// start: the backup folder the data folder's "Data/" and the start-with-the-system question answered
// with "do not ask again", so the desktop program starts straight into its task list.
// With --every-minute (bench/every-minute-runs.sh) the tasks are SQL script tasks ("DO 1") on the
// server HOST PORT USER (password from DORVANE_PASSWORD), each due every minute from its start.
// With --at-bounds (bench/bounds-stop-start.sh) the tasks are Manual SQL script tasks whose one
// statement each is MIB MiB of plain text (a SELECT of a string, nothing to escape), just under the
// 16 MiB a statement holds: four of 15.5 MiB make a list of 62 MiB.
//
//     dorvane-tasks DATA_FOLDER COUNT [--history N]
//     dorvane-tasks DATA_FOLDER COUNT --every-minute HOST PORT USER
//     dorvane-tasks DATA_FOLDER COUNT --at-bounds MIB

#include "bench/BenchUsage.h"
#include "bench/ServerArguments.h"
#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/DataFolderUse.h"
#include "model/DefaultBackupFolder.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskCodes.h"
#include "model/TaskFileNames.h"
#include "model/TaskListFileFormat.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: dorvane-tasks DATA_FOLDER COUNT [--history N]\n"
    "       DORVANE_PASSWORD=... dorvane-tasks DATA_FOLDER COUNT --every-minute HOST PORT USER\n"
    "       dorvane-tasks DATA_FOLDER COUNT --at-bounds MIB\n"
    "       dorvane-tasks --help\n"
    "\n"
    "A bench helper (docs/benchmarks.md): writes a data folder with COUNT backup tasks, each due once a\n"
    "day twelve hours from now (--history N: with N runs of history and log files each), or COUNT SQL\n"
    "script tasks on the server, each due every minute (--every-minute), or COUNT SQL script tasks of\n"
    "one statement of MIB MiB each, just under a statement's bound (--at-bounds).\n";

SBackupHistoryInfo HistoryEntry(const std::string& taskName, int run) {
    SBackupHistoryInfo entry;
    entry.BACKUP_FILES = {"/srv/dumps/" + taskName + "/" + taskName + "_20310101_" + std::to_string(run) +
                          ".sql"};
    entry.SUM_BACKUP_FILES = 1;
    entry.BACKUP_YEAR = 2031;
    entry.BACKUP_MONTH = 1;
    entry.BACKUP_DAY = 1 + run % 28;
    entry.BACKUP_HOUR = run % 24;
    entry.BACKUP_TYPE = BackupType::NewFiles;
    entry.FILE_TYPE = BackupFileType::Sql;
    return entry;
}

STaskLogListItem LogListEntry(const std::string& taskName, int run) {
    STaskLogListItem entry;
    entry.FILE_NAME = taskName + "-203101" + std::to_string(10 + run % 18) + "000000.log";
    entry.FILE_SIZE = 400 + static_cast<std::uint64_t>(run);
    entry.YEAR = 2031;
    entry.MONTH = 1;
    entry.DAY = 10 + run % 18;
    return entry;
}

// A task named name, with its log list and history files named after it.
CTaskItem NamedTask(const std::string& name, std::uint8_t type, std::uint8_t status) {
    CTaskItem task;
    task.TASK_NAME = name;
    task.TASK_TYPE = type;
    task.TASK_STATUS = status;
    SetTaskFileBase(task, name);
    return task;
}

CTaskItem ScheduledTask(int number, int runHour, int history) {
    const std::string name = "task" + std::to_string(number);
    CTaskItem task = NamedTask(name, TaskType::BackupToSqlFiles, TaskStatus::Waiting);
    task.SOURCE_MYSQL_SERVER.SERVER = "127.0.0.1";
    task.SOURCE_MYSQL_SERVER.USERNAME = "backup";
    task.BACKUP_OPTIONS.DIRECTORY = "/srv/dumps/" + name + "/";
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryDay;
    task.AUTO_RUN_OPTIONS.RUN_HOUR = runHour;
    task.AUTO_RUN_OPTIONS.RUN_MINUTE = 30;
    for (int run = 0; run < history; ++run) {
        task.m_History.ARRAY_BACKUP_HISTORY.push_back(HistoryEntry(name, run));
        task.m_LogList.push_back(LogListEntry(name, run));
    }
    task.m_History.SUM_HISTORY = history;
    // Held until the save below writes them to the task's files.
    task.m_HistoryHeld = task.m_LogListHeld = history > 0;
    return task;
}

CTaskItem EveryMinuteTask(int number, const SMySQLServer& server) {
    const std::string name = "task" + std::to_string(number);
    CTaskItem task = NamedTask(name, TaskType::ExecuteScript, TaskStatus::Waiting);
    task.SOURCE_MYSQL_SERVER = server;
    task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {"DO 1"};
    task.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 1;
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Minutes;
    task.AUTO_RUN_OPTIONS.RUN_SPEND_MINUTES = 1;
    return task;
}

CTaskItem StatementTask(int number, double mebibytes) {
    const std::string name = "task" + std::to_string(number);
    CTaskItem task = NamedTask(name, TaskType::ExecuteScript, TaskStatus::Stopped);
    task.SOURCE_MYSQL_SERVER.SERVER = "127.0.0.1";
    const auto length = static_cast<std::size_t>(mebibytes * 1024 * 1024);
    const std::string head = "SELECT '";
    task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {head + std::string(length - head.size() - 1, 'x') + "'"};
    task.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 1;
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::Manual;
    return task;
}

} // namespace

int main(int argc, char** argv) {
    const bool history = argc == 5 && std::string(argv[3]) == "--history";
    const bool atBounds = argc == 5 && std::string(argv[3]) == "--at-bounds";
    const bool everyMinute = argc == 7 && std::string(argv[3]) == "--every-minute";
    if (AsksForBenchUsage(argc, argv) || (argc != 3 && !history && !everyMinute && !atBounds))
        return PrintBenchUsage(argc, argv, kUsage);
    ChooseDataFolder(std::string(argv[1]) + "/");
    const int count = std::atoi(argv[2]);
    const int runs = history ? std::atoi(argv[4]) : 0;
    if (!platform::CreateFolderPath(DataFolderPath()))
        return 1;
    for (const char* sub : kDataFolderSubFolders)
        CreateDataSubFolder(sub);
    SSystemOptions options = GetSystemOptions();
    options.BACKUP_FOLDER = DefaultBackupFolder(DataFolderPath());
    options.NOT_ASK_AUTO_RUN = 1;
    SetSystemOptions(options);
    if (SaveSystemOptions() == 0)
        return 1;
    const int runHour = (platform::Clock::Now().Hour() + 12) % 24;
    for (int number = 1; number <= count; ++number) {
        CTaskItem task = everyMinute ? EveryMinuteTask(number, ServerFromArguments(argv + 3))
                         : atBounds  ? StatementTask(number, std::atof(argv[4]))
                                     : ScheduledTask(number, runHour, runs);
        g_TaskServer.AddTask(task);
    }
    const bool saved = SaveTaskList(TaskListFilePath()) != 0;
    g_TaskServer.RemoveAllTasks();
    return saved ? 0 : 1;
}
