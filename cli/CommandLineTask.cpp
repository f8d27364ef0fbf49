#include "cli/CommandLineTask.h"

#include "cli/BackupRunProblem.h"
#include "cli/ExportTableName.h"
#include "model/DefaultBackupFileNameFormat.h"
#include "model/RestoreFileTypeOfPath.h"
#include "model/TaskCodes.h"
#include "model/TaskFileNames.h"
#include "mysql/SystemSchemas.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The folder as an absolute path (from the current folder), ending in '/', as the task and its
// history keep it: a history lists files by their whole path, so a run from another folder never
// takes a file of the same relative name there for one of its own.
std::string AbsoluteFolder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    std::string folder = error ? path : absolute.lexically_normal().string();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Reads the whole value of a numeric option into `value` when the option is given (its text was
// checked with the command line); false when it is not a number of the value's type.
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
    SetTaskFileBase(task, "dorvane-run");
    return task;
}

// Each database whole: every table and view, as the server lists them at run time.
void ChooseWholeDatabases(const std::vector<std::string>& databases, CTaskItem& task) {
    task.BACKUP_OPTIONS.NEWLY_CREATED_TABLES = 1;
    for (const std::string& name : databases) {
        SDatabaseInfo database;
        database.SELECTED = Selected::Whole;
        database.DATABASE = name;
        task.BACKUP_DATABASES.ARRAY_DATABASES_INFO.push_back(database);
    }
}

bool MakeBackupTask(Options& options, const std::vector<std::string>& databases, CTaskItem& task) {
    task = MakeTask(TaskType::BackupToSqlFiles);
    SBackupOptions& backup = task.BACKUP_OPTIONS;
    backup.DIRECTORY = AbsoluteFolder(options["directory"]);
    ChooseWholeDatabases(databases, task);
    const std::string compression = options["compression"];
    backup.COMPRESSION = compression == "gzip"                         ? Compression::Gzip
                         : compression == "7z" || compression == "zip" ? Compression::Archive
                                                                       : Compression::None;
    backup.COMPRESSION_FORMAT = compression == "zip" ? ArchiveFormat::Zip : ArchiveFormat::SevenZip;
    backup.ZIP_PASSWORD = Environment("DORVANE_ARCHIVE_PASSWORD");
    if (!ReadServer(options, task.SOURCE_MYSQL_SERVER) ||
        !ReadNumber(options, "file-mode", backup.FILE_MODE) ||
        !ReadNumber(options, "level", backup.COMPRESSION_LEVEL))
        return false;
    // Without --format, the format of the file mode, so that every file of the run has its own name.
    backup.FILE_NAME_FORMAT =
        options["format"].empty() ? DefaultBackupFileNameFormat(backup.FILE_MODE) : options["format"];
    return true;
}

bool MakeCopyTask(Options& options, const std::vector<std::string>& databases, CTaskItem& task) {
    const std::string& target = options["dest-database"];
    task = MakeTask(target.empty() ? TaskType::BackupToServer : TaskType::BackupToDatabase);
    ChooseWholeDatabases(databases, task);
    task.BACKUP_OPTIONS.DEST_DATABASE = target;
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
    static const std::map<std::string, std::uint8_t> kFileTypes = {{"csv", ExportFileType::Csv},
                                                                   {"xml", ExportFileType::Xml},
                                                                   {"html", ExportFileType::Html},
                                                                   {"text", ExportFileType::Text}};
    const std::string fileType = options["file-type"].empty() ? "csv" : options["file-type"];
    if (!kFileTypes.count(fileType))
        return false;
    task = MakeTask(TaskType::ExportTables);
    SExportOptions& exportOptions = task.EXPORT_OPTIONS;
    exportOptions.EXPORT_FILE_TYPE = kFileTypes.at(fileType);
    exportOptions.EXPORT_DIRECTORY = AbsoluteFolder(options["directory"]);
    if (fileType == "csv" || fileType == "text") {
        exportOptions.FIELDS_TERMINATED = fileType == "csv" ? "," : "\\t";
        exportOptions.FIELDS_ENCLOSED = fileType == "csv" ? "\"" : "";
        exportOptions.FIELDS_ESCAPED = "\\\\";
        exportOptions.LINES_TERMINATED = "\\r\\n";
        exportOptions.ADD_COLUMN_NAMES = options["column-names"] == "1" ? 1 : 0;
    }
    for (const std::string& name : tables) {
        STableInfo table;
        table.SELECTED = Selected::Whole;
        table.TABLE_TYPE = TableType::Table;
        if (!ReadExportTableName(name, table.DATABASE, table.TABLE_NAME))
            return false;
        task.EXPORT_TABLES.ARRAY_EXPORT_TABLES.push_back(table);
    }
    return ReadServer(options, task.SOURCE_MYSQL_SERVER);
}

bool MakeRestoreTask(Options& options, const std::vector<std::string>& files, CTaskItem& task) {
    task = MakeTask(TaskType::RestoreFromFiles);
    task.RESTORE_FILES.RESTORE_ZIP_PASSWORD = Environment("DORVANE_ARCHIVE_PASSWORD");
    for (const std::string& path : files) {
        SFileInfo file;
        // Read as the restore pages read it; a name of any other ending is read as SQL.
        file.FILE_TYPE = RestoreFileTypeOfPath(path);
        if (file.FILE_TYPE == RestoreFileType::FromHistory)
            file.FILE_TYPE = RestoreFileType::Sql;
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
    RunKind kind;
    std::string_view type;
    std::string noun; // for messages
    std::string list;
    std::string needs;
    bool (*make)(Options&, const std::vector<std::string>&, CTaskItem&);
};

const SRunKind kRunKinds[] = {
    {kBackupRun, "backup", "a backup", "database", "directory", &MakeBackupTask},
    {kCopyRun, "copy", "a copy", "database", "dest-host", &MakeCopyTask},
    {kExportRun, "export", "an export", "table", "directory", &MakeExportTask},
    {kRestoreRun, "restore", "a restore", "restore", "", &MakeRestoreTask},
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

} // namespace

std::string MakeRunTask(Options& options, Lists& lists, CTaskItem& task) {
    const SRunKind* kind = FindRunKind(options, lists);
    if (!kind)
        return "--type is backup, copy, export or restore";
    if (const std::string problem = CheckOptionsOfKind(options, lists, kind->kind, kind->noun);
        !problem.empty())
        return problem;
    if (options["host"].empty() || (!kind->needs.empty() && options[kind->needs].empty()) ||
        lists[kind->list].empty())
        return kind->noun + " needs --host" + (kind->needs.empty() ? "" : ", --" + kind->needs) +
               " and at least one --" + kind->list;
    if (kind->list == "database")
        for (const std::string& database : lists["database"])
            if (IsUndumpableSchema(database))
                return database + " is made by the server itself and cannot be dumped";
    if (!kind->make(options, lists[kind->list], task))
        return "a value is malformed (--table takes DATABASE.TABLE, a name with a dot in back-quotes)";
    if (kind->kind == kBackupRun)
        return BackupRunProblem(task);
    return "";
}
