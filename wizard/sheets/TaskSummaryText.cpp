#include "wizard/sheets/TaskSummaryText.h"

#include "model/TaskCodes.h"

#include <array>
#include <vector>

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kIndent = "    ";

enum class Section {
    Name,
    Type,
    SourceServer,
    ScriptServer,
    RestoreServer,
    DestServer,
    BackupCounts,
    RestoreCounts,
    BackupTarget,
    ExportCount,
    ExportTarget,
    StatementCount,
    RestoreFiles,
    Schedule,
};

const std::vector<Section>& SectionsOf(int taskType) {
    using enum Section;
    static const std::vector<Section> backupToFiles = {Name,         Type,         SourceServer,
                                                       BackupCounts, BackupTarget, Schedule};
    static const std::vector<Section> backupToServer = {Name,         Type,       SourceServer,
                                                        BackupCounts, DestServer, Schedule};
    static const std::vector<Section> exportTables = {Name,        Type,         SourceServer,
                                                      ExportCount, ExportTarget, Schedule};
    static const std::vector<Section> script = {Name, Type, ScriptServer, StatementCount, Schedule};
    static const std::vector<Section> restoreFiles = {Name, Type, RestoreFiles, RestoreServer, Schedule};
    static const std::vector<Section> restoreServer = {Name,          Type,       SourceServer,
                                                       RestoreCounts, DestServer, Schedule};
    static const std::vector<Section> none;
    switch (taskType) {
    case TaskType::BackupToSqlFiles:
        return backupToFiles;
    case TaskType::BackupToServer:
    case TaskType::BackupToDatabase:
        return backupToServer;
    case TaskType::ExportTables:
        return exportTables;
    case TaskType::ExecuteScript:
        return script;
    case TaskType::RestoreFromFiles:
        return restoreFiles;
    case TaskType::RestoreFromServer:
    case TaskType::RestoreFromDatabase:
        return restoreServer;
    default:
        return none;
    }
}

std::string Value(const std::string& text) {
    return kIndent + text + kLineEnd;
}

std::string Counted(std::size_t count, const char* what) {
    return Value(std::to_string(count) + " " + what);
}

// "D database(s), T table(s)": the chosen databases and the chosen tables of those databases.
std::string DatabaseCounts(const CTaskItem& task) {
    std::size_t databases = 0;
    std::size_t tables = 0;
    for (const SDatabaseInfo& database : task.GetBackupDatabases().ARRAY_DATABASES_INFO) {
        if (database.SELECTED == 0)
            continue;
        ++databases;
        for (const STableInfo& table : database.TABLES)
            tables += table.SELECTED != 0 ? 1 : 0;
    }
    return Value(std::to_string(databases) + " database(s), " + std::to_string(tables) + " table(s)");
}

std::string SectionText(Section section, const CTaskItem& task, const std::string& typeText) {
    switch (section) {
    case Section::Name:
        return "Task name:" + std::string(kLineEnd) + Value(task.GetTaskName());
    case Section::Type:
        return "Task type:" + std::string(kLineEnd) + Value(typeText);
    case Section::SourceServer:
        return "Source MySQL server:" + std::string(kLineEnd) + Value(task.GetSourceMySQLServer().SERVER);
    case Section::ScriptServer:
        return "MySQL server:" + std::string(kLineEnd) + Value(task.GetSourceMySQLServer().SERVER);
    case Section::RestoreServer:
        return "MySQL server:" + std::string(kLineEnd) + Value(task.GetDestMySQLServer().SERVER);
    case Section::DestServer:
        return "Destination MySQL server:" + std::string(kLineEnd) + Value(task.GetDestMySQLServer().SERVER);
    case Section::BackupCounts:
        return "Backup information:" + std::string(kLineEnd) + DatabaseCounts(task);
    case Section::RestoreCounts:
        return "Restore information:" + std::string(kLineEnd) + DatabaseCounts(task);
    case Section::BackupTarget: {
        const SBackupOptions options = task.GetBackupOptions();
        const bool oneFile = options.BACKUP_TYPE == 1;
        return (oneFile ? "To file:" : "To folder:") + std::string(kLineEnd) +
               Value(oneFile ? options.BACKUP_FILE : options.DIRECTORY);
    }
    case Section::ExportCount:
        return "Export information:" + std::string(kLineEnd) +
               Counted(task.GetExportTables().ARRAY_EXPORT_TABLES.size(), "table(s)");
    case Section::ExportTarget: {
        const SExportOptions options = task.GetExportOptions();
        return "To file ( type and directory ):" + std::string(kLineEnd) +
               Value(ExportTypeWord(options.EXPORT_FILE_TYPE)) + Value(options.EXPORT_DIRECTORY);
    }
    case Section::StatementCount:
        return "SQL script:" + std::string(kLineEnd) +
               Counted(task.GetSQLScript().ARRAY_SQL_SCRIPT.size(), "statement(s)");
    case Section::RestoreFiles:
        return "Backup Files:" + std::string(kLineEnd) +
               Counted(task.GetRestoreFiles().ARRAY_RESTORE_FILES.size(), "file(s)");
    case Section::Schedule:
        return "Task scheduler:" + std::string(kLineEnd) +
               Value(ScheduleName(task.GetAutoRunOptions().RUN_TYPE));
    }
    return {};
}

} // namespace

std::string ScheduleName(int runType) {
    static constexpr std::array<const char*, 6> names = {"Manual",      "Every Day",    "Every Week",
                                                         "Every Month", "Special Date", "Minutes"};
    return runType >= 0 && runType < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(runType)]
                                                                    : std::string();
}

std::string ExportTypeWord(int exportFileType) {
    static constexpr std::array<const char*, 5> words = {"", "CSV", "XML", "HTML", "TEXT"};
    return exportFileType >= 0 && exportFileType < static_cast<int>(words.size())
               ? words[static_cast<std::size_t>(exportFileType)]
               : std::string();
}

std::string TaskSummaryText(const CTaskItem& task, int taskType, const std::string& typeText) {
    std::string summary;
    for (Section section : SectionsOf(taskType)) {
        if (!summary.empty())
            summary += kLineEnd;
        summary += SectionText(section, task, typeText);
    }
    return summary;
}
