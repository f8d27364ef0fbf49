// dorvane-run: runs one backup or restore task from the command line and prints its log.
//
//   dorvane-run --host H [--port N] [--user U] --database DB [--database DB2 ...] --directory DIR
//               [--file-mode 1|2|3] [--format FORMAT] [--compression none|gzip|7z|zip] [--level N]
//               [--data-folder DIR]
//   dorvane-run --restore FILE [--restore FILE2 ...] --host H [--port N] [--user U]
//               [--buffer-mode 0|1|2] [--buffer-size N] [--data-folder DIR]
//
// The first form backs up (task type 1): each database whole (its tables and views as the server
// lists them at run time). The second restores (task type 6) the files in order on the server; a
// file's type follows its name (".gz", ".7z", ".zip", else SQL).
// The server password is read from the environment variable DORVANE_PASSWORD and the archive
// password from DORVANE_ARCHIVE_PASSWORD, so neither shows on a command line. The run's history
// and log files go to the data folder (default: a "dorvane-run" folder in the system's temporary
// folder). Exit code 0 when the run logged no error, 1 when it did, 2 for a wrong command line.

#include "engine/CTaskServer.h"
#include "engine/ClientLibraries.h"
#include "model/Globals.h"
#include "model/TaskLogFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

int Usage(const char* problem) {
    std::fprintf(stderr, "dorvane-run: %s\nsee the comment at the top of cli/RunTask.cpp for the options\n",
                 problem);
    return 2;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Folder(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// Options that may come more than once collect their values in lists.
bool ParseArguments(int argc, char** argv, std::map<std::string, std::string>& options,
                    std::vector<std::string>& databases, std::vector<std::string>& restoreFiles) {
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc)
            return false;
        if (name == "--database")
            databases.push_back(argv[i + 1]);
        else if (name == "--restore")
            restoreFiles.push_back(argv[i + 1]);
        else
            options[name.substr(2)] = argv[i + 1];
    }
    return true;
}

SMySQLServer ServerFromOptions(std::map<std::string, std::string>& options) {
    SMySQLServer server;
    server.SERVER = options["host"];
    if (!options["port"].empty())
        server.PORT = static_cast<std::uint32_t>(std::stoul(options["port"]));
    if (!options["user"].empty())
        server.USERNAME = options["user"];
    server.PASSWORD = Environment("DORVANE_PASSWORD");
    return server;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

CTaskItem MakeRestoreTask(std::map<std::string, std::string>& options,
                          const std::vector<std::string>& files) {
    CTaskItem task;
    task.TASK_NAME = "dorvane-run";
    task.TASK_TYPE = 6;
    task.LOG_LIST_FILE = "dorvane-run.log.list";
    task.DEST_MYSQL_SERVER = ServerFromOptions(options);
    if (!options["buffer-mode"].empty())
        task.BUFFER_OPTIONS.BUFFER_MODE = static_cast<std::uint8_t>(std::stoi(options["buffer-mode"]));
    if (!options["buffer-size"].empty())
        task.BUFFER_OPTIONS.BUFFER_SIZE = std::stoi(options["buffer-size"]);
    task.RESTORE_FILES.RESTORE_ZIP_PASSWORD = Environment("DORVANE_ARCHIVE_PASSWORD");
    for (const std::string& path : files) {
        SFileInfo file;
        file.FILE_TYPE = EndsWith(path, ".gz")    ? 1
                         : EndsWith(path, ".7z")  ? 2
                         : EndsWith(path, ".zip") ? 3
                                                  : 0;
        file.FILE_PATH = path;
        file.FILE_NAME = std::filesystem::path(path).filename().string();
        task.RESTORE_FILES.ARRAY_RESTORE_FILES.push_back(file);
    }
    task.RESTORE_FILES.SUM_FILES = static_cast<std::int32_t>(files.size());
    return task;
}

CTaskItem MakeTask(std::map<std::string, std::string>& options, const std::vector<std::string>& databases) {
    CTaskItem task;
    task.TASK_NAME = "dorvane-run";
    task.TASK_TYPE = 1;
    task.LOG_LIST_FILE = "dorvane-run.log.list";
    task.BACKUP_HISTORY_FILE = "dorvane-run.his";
    task.SOURCE_MYSQL_SERVER = ServerFromOptions(options);

    SBackupOptions& backup = task.BACKUP_OPTIONS;
    backup.DIRECTORY = Folder(options["directory"]);
    backup.NEWLY_CREATED_TABLES = 1; // every table and view of each database, as listed at run time
    if (!options["file-mode"].empty())
        backup.FILE_MODE = static_cast<std::uint8_t>(std::stoi(options["file-mode"]));
    if (!options["format"].empty())
        backup.FILE_NAME_FORMAT = options["format"];
    const std::string compression = options["compression"];
    backup.COMPRESSION = compression == "gzip" ? 1 : (compression == "7z" || compression == "zip") ? 2 : 0;
    backup.COMPRESSION_FORMAT = compression == "zip" ? 2 : 1;
    backup.ZIP_PASSWORD = Environment("DORVANE_ARCHIVE_PASSWORD");
    if (!options["level"].empty())
        backup.COMPRESSION_LEVEL = std::stoi(options["level"]);
    for (const std::string& name : databases) {
        SDatabaseInfo database;
        database.SELECTED = 2;
        database.DATABASE = name;
        task.BACKUP_DATABASES.ARRAY_DATABASES_INFO.push_back(database);
    }
    return task;
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    std::vector<std::string> databases, restoreFiles;
    if (!ParseArguments(argc, argv, options, databases, restoreFiles))
        return Usage("options come in pairs: --name value");
    if (restoreFiles.empty() &&
        (options["host"].empty() || options["directory"].empty() || databases.empty()))
        return Usage("--host, --directory and at least one --database are needed");
    if (!restoreFiles.empty() && (options["host"].empty() || !databases.empty()))
        return Usage("a restore needs --host and takes no --database");

    InitializeClientLibraries();
    std::error_code error;
    g_strProgramFolder =
        Folder(std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string());
    std::string data = options["data-folder"];
    if (data.empty())
        data = (std::filesystem::temp_directory_path() / "dorvane-run").string();
    std::filesystem::create_directories(data, error);
    g_strDataFolder = Folder(data);

    CTaskItem task =
        restoreFiles.empty() ? MakeTask(options, databases) : MakeRestoreTask(options, restoreFiles);
    const std::int32_t index = g_TaskServer.AddTask(task);
    g_TaskServer.GetTask(index)->SetRunNow(1);
    g_TaskServer.StartTaskThread(index);
    while (g_TaskServer.HasTaskThread(index))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    const CTaskItem& ran = *g_TaskServer.GetTask(index);
    std::vector<STaskLogItem> lines;
    for (const STaskLogListItem& file : ran.GetLogList()) {
        std::vector<STaskLogItem> fileLines;
        ReadTaskLogFile(file.FILE_NAME, fileLines);
        lines.insert(lines.end(), fileLines.begin(), fileLines.end());
    }
    for (const STaskLogItem& line : ran.GetPendingLog())
        lines.push_back(line);
    bool failed = false;
    for (const STaskLogItem& line : lines) {
        std::printf("%s%s\n", line.TYPE == 2 ? "ERROR " : "", line.INFORMATION.c_str());
        failed = failed || line.TYPE == 2;
    }
    g_TaskServer.RemoveAllTasks();
    return failed ? 1 : 0;
}
