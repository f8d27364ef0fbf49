/*
 * Renders a task as text section by section. SectionsOf gives the sections and their order for a
 * task type, SectionText turns one section into a heading line with its value lines, and
 * TaskSummaryText joins the sections. Headings travel as untranslated literals marked with
 * QT_TRANSLATE_NOOP and are translated only in Headed. Each value helper reads one part of the
 * task and formats it through Value.
 */
#include "wizard/sheets/TaskSummaryText.h"

#include "model/ServerAddress.h"
#include "model/TaskCodes.h"

#include <QCoreApplication>

#include <array>
#include <vector>

namespace {

// Ends every heading and value line; the one more that TaskSummaryText adds between sections makes
// the empty line that parts them.
const QString kLineEnd = QStringLiteral("\r\n");
// Put before each value line, never before a heading.
const QString kIndent = QStringLiteral("    ");

enum class Section {
    Name,
    Type,
    SourceServer,
    ScriptServer,
    RestoreServer,
    DestServer,
    SourceDatabase,
    DestDatabase,
    BackupCounts,
    RestoreCounts,
    BackupTarget,
    ExportCount,
    ExportTarget,
    StatementCount,
    RestoreFiles,
    Schedule,
};

// The lists are function-local statics, built on first use and returned by reference. Each starts
// with Name and Type and ends with Schedule. The single-database copy and restore add
// SourceDatabase and DestDatabase, and restores from a server or database use RestoreCounts where
// backups use BackupCounts.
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
    static const std::vector<Section> databaseCopy = {Name,         Type,       SourceServer, SourceDatabase,
                                                      BackupCounts, DestServer, DestDatabase, Schedule};
    static const std::vector<Section> databaseRestore = {
        Name, Type, SourceServer, SourceDatabase, RestoreCounts, DestServer, DestDatabase, Schedule};
    // Returned for any value without a case below, so TaskSummaryText gives an empty string.
    static const std::vector<Section> none;
    switch (taskType) {
    case TaskType::BackupToSqlFiles:
        return backupToFiles;
    case TaskType::BackupToServer:
        return backupToServer;
    case TaskType::BackupToDatabase:
        return databaseCopy;
    case TaskType::ExportTables:
        return exportTables;
    case TaskType::ExecuteScript:
        return script;
    case TaskType::RestoreFromFiles:
        return restoreFiles;
    case TaskType::RestoreFromServer:
        return restoreServer;
    case TaskType::RestoreFromDatabase:
        return databaseRestore;
    default:
        return none;
    }
}

// An empty text still gives a line of only the indent, so a heading is never left without a value
// line.
QString Value(const QString& text) {
    return kIndent + text + kLineEnd;
}

QString Value(const std::string& text) {
    return Value(QString::fromStdString(text));
}

// A heading line and its value lines.
QString Headed(const char* heading, const QString& values) {
    // Translated here in the same context the call sites mark their literals with, so the lookup
    // key matches the extracted text.
    return QCoreApplication::translate("TaskSummaryText", heading) + kLineEnd + values;
}

// "D database(s), T table(s)": the chosen databases and the chosen tables of those databases.
QString DatabaseCounts(const CTaskItem& task) {
    std::size_t databases = 0;
    std::size_t tables = 0;
    for (const SDatabaseInfo& database : task.GetBackupDatabases().ARRAY_DATABASES_INFO) {
        // A database marked NotChosen is skipped with all its tables, whatever their marks. For
        // example, A chosen with 3 of 5 tables chosen and B not chosen with 2 tables marked gives
        // "1 database(s), 3 table(s)".
        if (database.SELECTED == Selected::NotChosen)
            continue;
        ++databases;
        for (const STableInfo& table : database.TABLES)
            tables += table.SELECTED != Selected::NotChosen ? 1 : 0;
    }
    return Value(QCoreApplication::translate("TaskSummaryText", "%1 database(s), %2 table(s)")
                     .arg(QString::number(databases), QString::number(tables)));
}

// The chosen database of a copy from one database into another, one a line.
QString ChosenDatabases(const CTaskItem& task) {
    QString lines;
    for (const SDatabaseInfo& database : task.GetBackupDatabases().ARRAY_DATABASES_INFO)
        if (database.SELECTED != Selected::NotChosen)
            lines += Value(database.DATABASE);
    // With no chosen database the heading still gets one blank value line; several chosen
    // databases get one line each.
    return lines.isEmpty() ? Value(QString()) : lines;
}

// The database a copy writes into: its name as typed (macros unexpanded), marked when it is made.
QString TargetDatabase(const CTaskItem& task) {
    const SBackupOptions options = task.GetBackupOptions();
    const QString name = QString::fromStdString(options.DEST_DATABASE);
    // Only a NEW_DEST_DATABASE of exactly 1 adds the mark; any other value shows the bare name.
    return Value(options.NEW_DEST_DATABASE == 1
                     ? QCoreApplication::translate("TaskSummaryText", "%1 (a new database)").arg(name)
                     : name);
}

// Every Section has a case that returns, so the empty string after the switch is reached only for
// a value outside the enum.
QString SectionText(Section section, const CTaskItem& task, const std::string& typeText) {
    switch (section) {
    case Section::Name:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Task name:"), Value(task.GetTaskName()));
    case Section::Type:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Task type:"), Value(typeText));
    case Section::SourceServer:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Source MySQL server:"),
                      Value(ServerAddress(task.GetSourceMySQLServer())));
    // Script and restore-from-files share the heading "MySQL server:", but a script shows the
    // source server and a restore from files the destination server.
    case Section::ScriptServer:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "MySQL server:"),
                      Value(ServerAddress(task.GetSourceMySQLServer())));
    case Section::RestoreServer:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "MySQL server:"),
                      Value(ServerAddress(task.GetDestMySQLServer())));
    case Section::DestServer:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Destination MySQL server:"),
                      Value(ServerAddress(task.GetDestMySQLServer())));
    case Section::SourceDatabase:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Source database:"), ChosenDatabases(task));
    case Section::DestDatabase:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Destination database:"), TargetDatabase(task));
    case Section::BackupCounts:
        // Backup and restore counts are the same count; only the heading differs.
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Backup information:"), DatabaseCounts(task));
    case Section::RestoreCounts:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Restore information:"), DatabaseCounts(task));
    case Section::BackupTarget: {
        const SBackupOptions options = task.GetBackupOptions();
        // Only OneFixedFile shows the file; every other backup type shows the folder.
        return options.BACKUP_TYPE == BackupType::OneFixedFile
                   ? Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "To file:"), Value(options.BACKUP_FILE))
                   : Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "To folder:"), Value(options.DIRECTORY));
    }
    case Section::ExportCount:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Export information:"),
                      Value(QCoreApplication::translate("TaskSummaryText", "%1 table(s)")
                                .arg(task.GetExportTables().ARRAY_EXPORT_TABLES.size())));
    case Section::ExportTarget: {
        const SExportOptions options = task.GetExportOptions();
        // Two value lines: the type word (an empty indented line for an unknown type), then the
        // directory.
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "To file ( type and directory ):"),
                      Value(ExportTypeWord(options.EXPORT_FILE_TYPE)) + Value(options.EXPORT_DIRECTORY));
    }
    case Section::StatementCount:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "SQL script:"),
                      Value(QCoreApplication::translate("TaskSummaryText", "%1 statement(s)")
                                .arg(task.GetSQLScript().ARRAY_SQL_SCRIPT.size())));
    case Section::RestoreFiles:
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Backup Files:"),
                      Value(QCoreApplication::translate("TaskSummaryText", "%1 file(s)")
                                .arg(task.GetRestoreFiles().ARRAY_RESTORE_FILES.size())));
    case Section::Schedule:
        // A RUN_TYPE outside the table gives an indented empty line under the heading.
        return Headed(QT_TRANSLATE_NOOP("TaskSummaryText", "Task scheduler:"),
                      Value(ScheduleName(task.GetAutoRunOptions().RUN_TYPE)));
    }
    return {};
}

} // namespace

// The table holds untranslated texts, one slot per value from 0 to RunType::Last, and is indexed
// by runType itself; the text is translated on each call.
QString ScheduleName(int runType) {
    // In RunType order, Manual first.
    static constexpr std::array<const char*, RunType::Last + 1> names = {
        QT_TRANSLATE_NOOP("TaskSummaryText", "Manual"),
        QT_TRANSLATE_NOOP("TaskSummaryText", "Every Day"),
        QT_TRANSLATE_NOOP("TaskSummaryText", "Every Week"),
        QT_TRANSLATE_NOOP("TaskSummaryText", "Every Month"),
        QT_TRANSLATE_NOOP("TaskSummaryText", "Special Date"),
        QT_TRANSLATE_NOOP("TaskSummaryText", "Minutes")};
    // The range check keeps the index inside the table: a value below Manual or above Last, e.g.
    // Last + 1, gives an empty string.
    return runType >= RunType::Manual && runType <= RunType::Last
               ? QCoreApplication::translate("TaskSummaryText", names[static_cast<std::size_t>(runType)])
               : QString();
}

std::string ExportTypeWord(int exportFileType) {
    switch (exportFileType) {
    case ExportFileType::Csv:
        return "CSV";
    case ExportFileType::Xml:
        return "XML";
    case ExportFileType::Html:
        return "HTML";
    case ExportFileType::Text:
        return "TEXT";
    default:
        return {};
    }
}

QString TaskSummaryText(const CTaskItem& task, int taskType, const std::string& typeText) {
    QString summary;
    for (Section section : SectionsOf(taskType)) {
        // The first section gets no separator; each later one gets a CR LF after the previous
        // section's own, which makes the empty line.
        if (!summary.isEmpty())
            summary += kLineEnd;
        summary += SectionText(section, task, typeText);
    }
    return summary;
}
