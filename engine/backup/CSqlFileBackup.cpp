#include "engine/backup/CSqlFileBackup.h"

#include "engine/backup/BackupFileNames.h"
#include "model/TaskCodes.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpDatabase.h"
#include "mysql/DumpEvents.h"
#include "mysql/DumpHeader.h"
#include "mysql/DumpLayout.h"
#include "mysql/DumpRoutines.h"
#include "mysql/DumpTableRows.h"
#include "mysql/DumpTableStructure.h"
#include "mysql/DumpTablespaces.h"
#include "mysql/DumpTriggers.h"
#include "mysql/DumpViews.h"
#include "mysql/ListTablesAndViews.h"
#include "mysql/OrderViewsByUse.h"
#include "platform/FormatText.h"
#include "platform/RemoveRegularFile.h"

#include <cerrno>
#include <cstring>

namespace {

// " (the system's text of the error)", or nothing without one.
std::string Reason(int errorNumber) {
    return errorNumber == 0 ? std::string() : FormatText(" (%s)", std::strerror(errorNumber));
}

constexpr std::uint8_t kUnknown = 0;
constexpr std::uint8_t kTable = 1;
constexpr std::uint8_t kView = 2;

bool Chosen(std::uint8_t selected) {
    return selected != 0;
}

// The names of the database's chosen entries of the kind, in list order.
std::vector<std::string> ChosenEntries(const SDatabaseInfo& database, std::uint8_t kind) {
    std::vector<std::string> names;
    for (const STableInfo& entry : database.TABLES)
        if (Chosen(entry.SELECTED) && entry.TABLE_TYPE == kind)
            names.push_back(entry.TABLE_NAME);
    return names;
}

} // namespace

CSqlFileBackup::CSqlFileBackup(CTaskRun& run, CSqlConnection& source, const SSqlFileBackupSettings& settings,
                               CBackupStaging& staging)
    : m_run(run), m_task(run.Task()), m_source(source), m_settings(settings), m_options(settings.options),
      m_staging(staging) {}

void CSqlFileBackup::Write(const std::vector<SDatabaseInfo>& databases) {
    if (m_options.BACKUP_TYPE == 1) {
        WriteOneFile(databases);
        return;
    }
    if (m_options.BACKUP_TYPE != 2)
        return;
    switch (m_options.FILE_MODE) {
    case 1:
        WriteOneFile(databases);
        break;
    case 2:
        WriteFilePerDatabase(databases);
        break;
    case 3:
        WriteFilePerTable(databases);
        break;
    default:
        break;
    }
}

void CSqlFileBackup::WriteOneFile(const std::vector<SDatabaseInfo>& databases) {
    if (!BeginFile(FileName("", "")))
        return;
    std::vector<std::string> names;
    for (const SDatabaseInfo& database : databases)
        if (Chosen(database.SELECTED))
            names.push_back(database.DATABASE);
    Tablespaces(names, "Backing up the tablespaces of the selected databases...");
    ForEachDatabase(databases, [this](const SDatabaseInfo& database) { DatabaseSteps(database); });
    EndFile(true);
}

void CSqlFileBackup::WriteFilePerDatabase(const std::vector<SDatabaseInfo>& databases) {
    ForEachDatabase(databases, [this](const SDatabaseInfo& database) {
        if (!BeginFile(FileName(database.DATABASE, "")))
            return;
        Tablespaces({database.DATABASE}, "Backing up the tablespaces of the selected database...");
        if (!MustEnd())
            DatabaseSteps(database);
        EndFile(true);
    });
}

void CSqlFileBackup::WriteFilePerTable(const std::vector<SDatabaseInfo>& databases) {
    ForEachDatabase(databases, [this](const SDatabaseInfo& database) { WriteTableFiles(database); });
}

void CSqlFileBackup::ForEachDatabase(const std::vector<SDatabaseInfo>& databases,
                                     const std::function<void(const SDatabaseInfo&)>& steps) {
    for (const SDatabaseInfo& database : databases) {
        if (MustEnd())
            break;
        if (Chosen(database.SELECTED) && SelectDatabase(database))
            steps(database);
    }
}

void CSqlFileBackup::ForEachEntry(const SDatabaseInfo& database, std::uint8_t kind,
                                  const std::function<void(const std::string&)>& steps) {
    ForEachName(ChosenEntries(database, kind), steps);
}

void CSqlFileBackup::ForEachName(const std::vector<std::string>& names,
                                 const std::function<void(const std::string&)>& steps) {
    for (const std::string& name : names) {
        if (MustEnd())
            break;
        steps(name);
    }
}

void CSqlFileBackup::ReportUnknownEntries(const SDatabaseInfo& database) {
    for (const std::string& name : ChosenEntries(database, kUnknown)) {
        m_task.AddLog(LogType::Error, UnknownEntryError(name));
        m_run.SetFailed();
    }
}

void CSqlFileBackup::WriteTableFiles(const SDatabaseInfo& database) {
    const std::string& name = database.DATABASE;
    if (m_options.TABLESPACES == 1 && m_settings.version >= kDumpVersionEventsAndTablespaces) {
        m_task.AddLog(LogType::Information, "Backing up the tablespaces of the selected database...");
        if (!BeginFile(FileName(name, "") + "_tablespaces.sql"))
            return;
        TablespaceStep({name});
        EndFile(true);
    }

    SetDatabaseCharset();
    ReportUnknownEntries(database);
    const bool locked = LockTables(database);
    ForEachEntry(database, kTable, [&](const std::string& table) {
        if (!BeginFile(FileName(name, table)))
            return;
        CreateDatabaseStep(database);
        EndFile(TableSteps(name, table));
    });
    // Each view file after the files of the views it uses: replayed in the order written, every
    // view is created on what exists.
    const std::vector<std::string> views = OrderViewsByUse(m_source, name, ChosenEntries(database, kView));
    ForEachName(views, [&](const std::string& view) {
        if (!BeginFile(FileName(name, view) + "_view.sql"))
            return;
        CreateDatabaseStep(database);
        EndFile(ViewStandIn(name, view) && !MustEnd() && ViewStructure(name, view));
    });
    UnlockTablesWhenLocked(locked);

    const bool routines = m_settings.version >= kDumpVersionTriggersAndRoutines;
    if (m_options.FUNCTIONS == 1 && routines &&
        !WriteRoutineFile(database, "Backing up the functions...", "_functions.sql", &DumpFunctions))
        return;
    if (m_options.PROCEDURES == 1 && routines &&
        !WriteRoutineFile(database, "Backing up the stored procedures...", "_procedures.sql",
                          &DumpProcedures))
        return;
    if (m_options.EVENTS == 1 && m_settings.version >= kDumpVersionEventsAndTablespaces)
        WriteRoutineFile(database, "Backing up the events...", "_events.sql", &DumpEvents);
}

bool CSqlFileBackup::WriteRoutineFile(const SDatabaseInfo& database, const char* logLine, const char* suffix,
                                      RoutineWriter writer) {
    if (MustEnd())
        return false;
    m_task.AddLog(LogType::Information, logLine);
    if (!BeginFile(FileName(database.DATABASE, "") + suffix))
        return false;
    CreateDatabaseStep(database);
    Result([&] {
        return writer(m_source, nullptr, &m_file, database.DATABASE, m_settings.lineEnd, m_settings.quote,
                      m_options, m_settings.results, m_databaseCharset, database.DATABASE, m_task);
    });
    EndFile(true);
    return true;
}

void CSqlFileBackup::DatabaseSteps(const SDatabaseInfo& database) {
    const std::string& name = database.DATABASE;
    SetDatabaseCharset();
    ReportUnknownEntries(database);
    const bool locked = LockTables(database);
    CreateDatabaseStep(database);
    // All stand-ins come before the first definition, so a view may use a view listed after it.
    for (const STableInfo& entry : database.TABLES) {
        if (MustEnd())
            break;
        if (!Chosen(entry.SELECTED))
            continue;
        if (entry.TABLE_TYPE == kTable)
            TableSteps(name, entry.TABLE_NAME);
        else if (entry.TABLE_TYPE == kView)
            ViewStandIn(name, entry.TABLE_NAME);
    }
    ForEachEntry(database, kView, [&](const std::string& view) { ViewStructure(name, view); });
    UnlockTablesWhenLocked(locked);
    if (!MustEnd())
        RoutineSteps(name);
}

bool CSqlFileBackup::SelectDatabase(const SDatabaseInfo& database) {
    m_task.AddLog(LogType::Information, "Backing up the database " + database.DATABASE + "...");
    if (m_source.SelectDb(database.DATABASE))
        return true;
    m_task.AddLog(LogType::Error, "Failed to use database " + database.DATABASE);
    m_run.SetFailed();
    m_fileFailed = m_fileFailed || m_file.IsOpen(); // the open file lacks the database
    CheckConnection();
    return false;
}

void CSqlFileBackup::SetDatabaseCharset() {
    m_databaseCharset = "utf8";
    if (m_options.SET_NAMES == 1)
        m_databaseCharset = DetectCharset(m_source, 1, m_settings.version, m_settings.server.CHAR_SET);
}

bool CSqlFileBackup::LockTables(const SDatabaseInfo& database) {
    return m_options.LOCK_TABLES == 1 && LockTablesForRead(m_source, database.DATABASE, database.TABLES,
                                                           m_settings.version, m_settings.quote) != 0;
}

void CSqlFileBackup::UnlockTablesWhenLocked(bool locked) {
    if (locked)
        UnlockTables(m_source);
}

void CSqlFileBackup::CreateDatabaseStep(const SDatabaseInfo& database) {
    if (m_options.ADD_CREATE_DATABASE != 1 || MustEnd())
        return;
    m_task.AddLog(LogType::Information, "Backing up the structure of the database...");
    Result([&] {
        return DumpCreateDatabase(m_source, nullptr, &m_file, database.DATABASE, m_settings.lineEnd,
                                  m_settings.quote, database.DATABASE, m_task);
    });
}

bool CSqlFileBackup::TableSteps(const std::string& database, const std::string& table) {
    const std::string& lineEnd = m_settings.lineEnd;
    const int quote = m_settings.quote;
    if (m_options.STRUCTURE == 1) {
        m_task.AddLog(LogType::Information, "Backing up the structure of the table " + table + "...");
        if (!Result([&] {
                return DumpTableStructure(m_source, nullptr, &m_file, database, table, m_options, lineEnd,
                                          quote, m_settings.results, m_databaseCharset, database, m_task);
            }) ||
            MustEnd())
            return false;
    }
    if (m_options.RECORDS == 1) {
        m_task.AddLog(LogType::Information, "Backing up the records of the table " + table + "...");
        if (!Result([&] {
                return DumpTableRows(m_source, nullptr, &m_file, database, table, lineEnd, quote, m_options,
                                     m_settings.buffer, m_run.Ini(), database, m_task);
            }) ||
            MustEnd())
            return false;
    }
    if (m_options.TRIGGERS == 1 && m_settings.version >= kDumpVersionTriggersAndRoutines) {
        m_task.AddLog(LogType::Information, "Backing up the triggers of the table " + table + "...");
        Result([&] {
            return DumpTriggers(m_source, nullptr, &m_file, database, table, lineEnd, quote, m_options,
                                m_settings.results, m_databaseCharset, database, m_task);
        });
    }
    return true;
}

bool CSqlFileBackup::ViewStandIn(const std::string& database, const std::string& view) {
    m_task.AddLog(LogType::Information, "Backing up the temporary view " + view + "...");
    return Result([&] {
        return DumpViewStandIn(m_source, nullptr, &m_file, database, view, m_settings.lineEnd,
                               m_settings.quote, m_options, m_settings.results, m_databaseCharset, database,
                               m_task);
    });
}

bool CSqlFileBackup::ViewStructure(const std::string& database, const std::string& view) {
    m_task.AddLog(LogType::Information, "Backing up the view " + view + "...");
    return Result([&] {
        return DumpViewStructure(m_source, nullptr, &m_file, database, view, m_settings.lineEnd,
                                 m_settings.quote, m_options, m_settings.results, m_databaseCharset, database,
                                 m_task);
    });
}

void CSqlFileBackup::RoutineSteps(const std::string& database) {
    struct Step {
        bool wanted;
        const char* logLine;
        RoutineWriter writer;
    } steps[] = {
        {m_options.FUNCTIONS == 1 && m_settings.version >= kDumpVersionTriggersAndRoutines,
         "Backing up the functions...", &DumpFunctions},
        {m_options.PROCEDURES == 1 && m_settings.version >= kDumpVersionTriggersAndRoutines,
         "Backing up the stored procedures...", &DumpProcedures},
        {m_options.EVENTS == 1 && m_settings.version >= kDumpVersionEventsAndTablespaces,
         "Backing up the events...", &DumpEvents},
    };
    for (const Step& step : steps) {
        if (!step.wanted)
            continue;
        if (MustEnd())
            return;
        m_task.AddLog(LogType::Information, step.logLine);
        Result([&] {
            return step.writer(m_source, nullptr, &m_file, database, m_settings.lineEnd, m_settings.quote,
                               m_options, m_settings.results, m_databaseCharset, database, m_task);
        });
    }
}

void CSqlFileBackup::Tablespaces(const std::vector<std::string>& databases, const char* logLine) {
    if (m_options.TABLESPACES != 1 || m_settings.version < kDumpVersionEventsAndTablespaces || MustEnd())
        return;
    m_task.AddLog(LogType::Information, logLine);
    TablespaceStep(databases);
}

void CSqlFileBackup::TablespaceStep(const std::vector<std::string>& databases) {
    if (databases.empty() ||
        DumpTablespacesOfDatabases(m_source, nullptr, &m_file, databases, m_settings.lineEnd, m_task)) {
        m_task.AddLog(LogType::Information, "Succeeded!");
        return;
    }
    // A failed tablespace step is reported but does not fail the run.
    m_task.AddLog(LogType::Error, FormatText("Failed! Error: %s when trying to back up tablespaces.",
                                             m_source.Error().c_str()));
    CheckConnection();
}

bool CSqlFileBackup::BeginFile(const std::string& path) {
    if (MustEnd())
        return false;
    std::string refusal;
    if (!m_names.insert(path).second)
        refusal = "Failed to create the backup file! Another file of this run has the same name - " + path;
    else if (m_staging.Blocked(path))
        refusal = CBackupStaging::ExistsLine(path);
    else if (path.empty() || !m_staging.Open(m_file, path))
        refusal = FormatText("Failed to create the backup file! - %s%s", path.c_str(),
                             Reason(path.empty() ? 0 : errno).c_str());
    if (!refusal.empty()) {
        m_task.AddLog(LogType::Error, refusal);
        m_run.SetFailed();
        return false;
    }
    m_finalPath = path;
    m_fileFailed = false;
    DumpHeader(nullptr, &m_file, m_settings.server, m_settings.versionText, m_settings.lineEnd,
               m_settings.runTime, m_settings.quote, 1, m_options, m_settings.serverCharset, m_task);
    return true;
}

void CSqlFileBackup::EndFile(bool withFooter) {
    const std::string path = m_file.Path();
    const bool whole = withFooter && !m_fileFailed && !MustEnd();
    if (whole)
        DumpFooter(nullptr, &m_file, m_settings.lineEnd, m_settings.quote, 1, m_options, m_task);
    const bool written = m_file.Close();
    if (!written && !m_ended)
        WriteFailed();
    if (whole && written && !m_run.StopRequested()) {
        m_files.push_back(path);
        return;
    }
    RemoveRegularFile(path);
    if (!m_run.StopRequested())
        m_task.AddLog(LogType::Warning, "The backup file is not whole and is not kept! - " + m_finalPath);
}

void CSqlFileBackup::WriteFailed() {
    m_task.AddLog(LogType::Error, FormatText("Failed to write the backup file! - %s%s", m_finalPath.c_str(),
                                             Reason(m_file.ErrorNumber()).c_str()));
    m_run.SetFailed();
    m_ended = true;
}

std::string CSqlFileBackup::FileName(const std::string& database, const std::string& table) const {
    return BuildBackupFileName(m_options, m_settings.subFolder, m_settings.taskName, m_settings.server,
                               database, table, m_settings.runTime);
}

bool CSqlFileBackup::Result(const std::function<int()>& step) {
    m_source.TakeError();
    if (step()) {
        m_task.AddLog(LogType::Information, "Succeeded!");
        return true;
    }
    const SServerError error = m_source.TakeError();
    m_task.AddLog(LogType::Error, error.number == 0 ? std::string("Failed!")
                                                    : FormatText("Failed!  Error NO. %u  %s", error.number,
                                                                 error.text.c_str()));
    m_run.SetFailed();
    m_fileFailed = true;
    CheckConnection();
    return false;
}

void CSqlFileBackup::CheckConnection() {
    if (m_ended || m_source.Query("DO 0"))
        return;
    m_task.AddLog(LogType::Error, FormatText("Lost the connection to the MySQL server!  Error NO. %u  %s",
                                             m_source.Errno(), m_source.Error().c_str()));
    m_run.SetFailed();
    m_ended = true;
}

bool CSqlFileBackup::MustEnd() {
    if (m_ended)
        return true;
    if (m_run.StopRequested()) {
        m_ended = true;
    } else if (m_file.IsOpen() && m_file.Failed()) {
        WriteFailed();
    }
    return m_ended;
}
