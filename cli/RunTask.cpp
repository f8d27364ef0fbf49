// dorvane-run: runs one backup, copy, export or restore task from the command line and prints its
// log.
// The command line is described by kUsage below, which a wrong command line prints.
//
// The server passwords are read from the environment variables DORVANE_PASSWORD and (for the
// destination of a copy) DORVANE_DEST_PASSWORD and the archive password from
// DORVANE_ARCHIVE_PASSWORD, so none shows on a command line. The run's history and log files go to
// the data folder (default: a "dorvane-run" folder in the system's temporary folder). Exit code 0
// when the run logged no error, 1 when it did, 2 for a wrong command line.

#include "engine/CTaskServer.h"
#include "engine/CTaskServerScope.h"
#include "engine/ClientLibraries.h"
#include "model/Globals.h"
#include "model/TaskLogFiles.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr const char* kUsage = R"(usage:
  dorvane-run [--type backup] --host H [--port N] [--user U] --database DB [--database DB2 ...]
              --directory DIR [--file-mode 1|2|3] [--format FORMAT]
              [--compression none|gzip|7z|zip] [--level N] [--data-folder DIR]
  dorvane-run --type copy --host H [--port N] [--user U] --database DB [--database DB2 ...]
              --dest-host H [--dest-port N] [--dest-user U] [--insert-rows N] [--data-folder DIR]
  dorvane-run --type export --host H [--port N] [--user U] --table DB.TABLE [--table ...]
              --directory DIR [--file-type csv|xml|html|text] [--column-names 0|1]
              [--data-folder DIR]
  dorvane-run [--type restore] --restore FILE [--restore FILE2 ...] --host H [--port N] [--user U]
              [--buffer-mode 0|1|2] [--buffer-size N] [--data-folder DIR]

A backup (task type 1) dumps each database whole: its tables and views as the server lists them at
run time. A copy (task type 2) copies each database whole to the destination server under its own
name; --insert-rows sets the rows of an INSERT statement (10 by default; a statement ends at 1 MB).
An export (task type 4) writes one file per table or view, CSV and TEXT with the separators the
task wizard proposes. A restore (task type 6) replays the files in order on the server; a file's
type follows its name (".gz", ".7z", ".zip", else SQL). Without --type a run restores when
--restore is given and backs up otherwise.
Passwords: DORVANE_PASSWORD (server), DORVANE_DEST_PASSWORD (destination of a copy) and
DORVANE_ARCHIVE_PASSWORD (archives), never on the command line.
)";

using Options = std::map<std::string, std::string>;
using Lists = std::map<std::string, std::vector<std::string>>;

int Usage(const std::string& problem) {
    std::fprintf(stderr, "dorvane-run: %s\n%s", problem.c_str(), kUsage);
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

// The options that may be given more than once; each collects its values in a list.
bool IsRepeatable(const std::string& name) {
    return name == "database" || name == "table" || name == "restore";
}

bool ParseArguments(int argc, char** argv, Options& options, Lists& lists) {
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc)
            return false;
        if (IsRepeatable(name.substr(2)))
            lists[name.substr(2)].push_back(argv[i + 1]);
        else
            options[name.substr(2)] = argv[i + 1];
    }
    return true;
}

// Reads the whole value of a numeric option into `value` when the option is given; false when it is
// given but is not a number of the value's type.
template <typename Number> bool ReadNumber(Options& options, const std::string& name, Number& value) {
    const std::string& text = options[name];
    if (text.empty())
        return true;
    Number read{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = read;
    return true;
}

bool ReadServer(Options& options, SMySQLServer& server) {
    server.SERVER = options["host"];
    if (!options["user"].empty())
        server.USERNAME = options["user"];
    server.PASSWORD = Environment("DORVANE_PASSWORD");
    return ReadNumber(options, "port", server.PORT);
}

CTaskItem MakeTask(std::uint8_t taskType) {
    CTaskItem task;
    task.TASK_NAME = "dorvane-run";
    task.TASK_TYPE = taskType;
    task.LOG_LIST_FILE = "dorvane-run.log.list";
    task.BACKUP_HISTORY_FILE = "dorvane-run.his";
    return task;
}

// Each database whole: every table and view, as the server lists them at run time.
void ChooseWholeDatabases(const std::vector<std::string>& databases, CTaskItem& task) {
    task.BACKUP_OPTIONS.NEWLY_CREATED_TABLES = 1;
    for (const std::string& name : databases) {
        SDatabaseInfo database;
        database.SELECTED = 2;
        database.DATABASE = name;
        task.BACKUP_DATABASES.ARRAY_DATABASES_INFO.push_back(database);
    }
}

bool MakeBackupTask(Options& options, const std::vector<std::string>& databases, CTaskItem& task) {
    task = MakeTask(1);
    SBackupOptions& backup = task.BACKUP_OPTIONS;
    backup.DIRECTORY = Folder(options["directory"]);
    ChooseWholeDatabases(databases, task);
    if (!options["format"].empty())
        backup.FILE_NAME_FORMAT = options["format"];
    const std::string compression = options["compression"];
    backup.COMPRESSION = compression == "gzip" ? 1 : (compression == "7z" || compression == "zip") ? 2 : 0;
    backup.COMPRESSION_FORMAT = compression == "zip" ? 2 : 1;
    backup.ZIP_PASSWORD = Environment("DORVANE_ARCHIVE_PASSWORD");
    return ReadServer(options, task.SOURCE_MYSQL_SERVER) &&
           ReadNumber(options, "file-mode", backup.FILE_MODE) &&
           ReadNumber(options, "level", backup.COMPRESSION_LEVEL);
}

bool MakeCopyTask(Options& options, const std::vector<std::string>& databases, CTaskItem& task) {
    task = MakeTask(2);
    ChooseWholeDatabases(databases, task);
    SMySQLServer& destination = task.DEST_MYSQL_SERVER;
    destination.SERVER = options["dest-host"];
    if (!options["dest-user"].empty())
        destination.USERNAME = options["dest-user"];
    destination.PASSWORD = Environment("DORVANE_DEST_PASSWORD");
    return ReadServer(options, task.SOURCE_MYSQL_SERVER) &&
           ReadNumber(options, "dest-port", destination.PORT) &&
           ReadNumber(options, "insert-rows", task.BACKUP_OPTIONS.NUMBER_OF_INSERT_ROWS);
}

// Export file types by name; the separators as the task wizard proposes them (escapes as typed).
bool MakeExportTask(Options& options, const std::vector<std::string>& tables, CTaskItem& task) {
    static const std::map<std::string, std::uint8_t> kFileTypes = {
        {"csv", 1}, {"xml", 2}, {"html", 3}, {"text", 4}};
    const std::string fileType = options["file-type"].empty() ? "csv" : options["file-type"];
    if (!kFileTypes.count(fileType))
        return false;
    task = MakeTask(4);
    SExportOptions& exportOptions = task.EXPORT_OPTIONS;
    exportOptions.EXPORT_FILE_TYPE = kFileTypes.at(fileType);
    exportOptions.EXPORT_DIRECTORY = Folder(options["directory"]);
    if (fileType == "csv" || fileType == "text") {
        exportOptions.FIELDS_TERMINATED = fileType == "csv" ? "," : "\\t";
        exportOptions.FIELDS_ENCLOSED = fileType == "csv" ? "\"" : "";
        exportOptions.FIELDS_ESCAPED = "\\\\";
        exportOptions.LINES_TERMINATED = "\\r\\n";
        exportOptions.ADD_COLUMN_NAMES = options["column-names"] == "1" ? 1 : 0;
    }
    for (const std::string& name : tables) {
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos)
            return false;
        STableInfo table;
        table.SELECTED = 2;
        table.TABLE_TYPE = 1;
        table.DATABASE = name.substr(0, dot);
        table.TABLE_NAME = name.substr(dot + 1);
        task.EXPORT_TABLES.ARRAY_EXPORT_TABLES.push_back(table);
    }
    return ReadServer(options, task.SOURCE_MYSQL_SERVER);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool MakeRestoreTask(Options& options, const std::vector<std::string>& files, CTaskItem& task) {
    task = MakeTask(6);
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
    return ReadServer(options, task.DEST_MYSQL_SERVER) &&
           ReadNumber(options, "buffer-mode", task.BUFFER_OPTIONS.BUFFER_MODE) &&
           ReadNumber(options, "buffer-size", task.BUFFER_OPTIONS.BUFFER_SIZE);
}

// The kinds of run: the value of --type, the repeatable option that names what the run works on,
// the option it needs besides --host (--directory it writes into, --dest-host it copies to, or
// none), and how its task is made from the options.
struct SRunKind {
    std::string_view type;
    std::string noun; // for messages
    std::string list;
    std::string needs;
    bool (*make)(Options&, const std::vector<std::string>&, CTaskItem&);
};

const SRunKind kRunKinds[] = {
    {"backup", "a backup", "database", "directory", &MakeBackupTask},
    {"copy", "a copy", "database", "dest-host", &MakeCopyTask},
    {"export", "an export", "table", "directory", &MakeExportTask},
    {"restore", "a restore", "restore", "", &MakeRestoreTask},
};

// The kind named by --type; without it a restore when files to restore are given, else a backup.
const SRunKind* FindRunKind(Options& options, Lists& lists) {
    std::string type = options["type"];
    if (type.empty())
        type = lists["restore"].empty() ? "backup" : "restore";
    for (const SRunKind& kind : kRunKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// Checks the command line against the kind of run and makes its task; the problem, or empty.
std::string MakeRunTask(Options& options, Lists& lists, CTaskItem& task) {
    const SRunKind* kind = FindRunKind(options, lists);
    if (!kind)
        return "--type is backup, copy, export or restore";
    for (const auto& [name, values] : lists)
        if (name != kind->list && !values.empty())
            return kind->noun + " takes no --" + name;
    if (options["host"].empty() || (!kind->needs.empty() && options[kind->needs].empty()) ||
        lists[kind->list].empty())
        return kind->noun + " needs --host" + (kind->needs.empty() ? "" : ", --" + kind->needs) +
               " and at least one --" + kind->list;
    if (!kind->make(options, lists[kind->list], task))
        return "a value is malformed (a number, --table DATABASE.TABLE or --file-type csv|xml|html|text)";
    return "";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    Lists lists;
    if (!ParseArguments(argc, argv, options, lists))
        return Usage("options come in pairs: --name value");
    CTaskItem task;
    if (const std::string problem = MakeRunTask(options, lists, task); !problem.empty())
        return Usage(problem);

    InitializeClientLibraries();
    // Every worker has ended before main returns.
    const CTaskServerScope taskServerScope(g_TaskServer);
    std::error_code error;
    g_strProgramFolder =
        Folder(std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string());
    std::string data = options["data-folder"];
    if (data.empty())
        data = (std::filesystem::temp_directory_path() / "dorvane-run").string();
    std::filesystem::create_directories(data, error);
    g_strDataFolder = Folder(data);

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
