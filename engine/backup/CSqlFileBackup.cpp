/*
 * Carries out one run's dump as the IDumpSteps of a CDumpOrder, where each stream the order opens
 * is one staged file. OpenStream gets a unique name from m_names and opens the file through the
 * staging. RunWriter runs each writer and sorts a failure into a stop, a failed write or a failed
 * step, StreamWhole records whether the file got everything, and CloseStream lists it in m_files
 * or discards it. m_ended is set once by a stop, a lost connection or a failed write, after which
 * MustEnd refuses every further file. m_fileFailed tracks only the open file and is cleared for
 * each new one.
 */
#include "engine/backup/CSqlFileBackup.h"

#include "engine/DumpSettingsForRun.h"
#include "engine/RefusedLinks.h"
#include "engine/RunStopLines.h"
#include "engine/SCopyLogTexts.h"
#include "engine/backup/BackupFileNames.h"
#include "model/TaskCodes.h"
#include "mysql/CAccountGrants.h"
#include "mysql/CDumpOrder.h"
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
#include "mysql/LostConnection.h"
#include "mysql/SystemSchemas.h"
#include "platform/FormatText.h"
#include "platform/SystemReason.h"

#include <cerrno>
#include <cstring>

CSqlFileBackup::CSqlFileBackup(CTaskRun& run, CSqlConnection& source, const SSqlFileBackupSettings& settings,
                               CBackupStaging& staging)
    : m_run(run), m_task(run.Task()), m_source(source), m_settings(settings), m_options(settings.options),
      m_staging(staging), m_dump(DumpSettingsForRun(settings, &m_source, &m_file, nullptr, *this,
                                                    [&run] { return run.StopRequested(); })) {}

void CSqlFileBackup::Write(const std::vector<SDatabaseInfo>& databases) {
    CDumpOrder order(*this, m_dump, m_options.LOCK_TABLES == 1, true);
    // A fixed file is one stream, so no names need to be reserved for it.
    if (m_options.BACKUP_TYPE == BackupType::OneFixedFile) {
        order.OneStream(databases);
        return;
    }
    // Any other backup type writes nothing here.
    if (m_options.BACKUP_TYPE != BackupType::NewFiles)
        return;
    // Reserving first keeps a numbered name given to a clashing file from taking the plain name of
    // a file written later.
    ReservePlainNames(databases);
    switch (m_options.FILE_MODE) {
    case FileMode::OneFile:
        order.OneStream(databases);
        break;
    case FileMode::FilePerDatabase:
        order.StreamPerDatabase(databases);
        break;
    case FileMode::FilePerTable:
        order.StreamPerObject(databases);
        break;
    default:
        break;
    }
}

void CSqlFileBackup::ReservePlainNames(const std::vector<SDatabaseInfo>& databases) {
    // Every value other than NotChosen counts as chosen.
    const auto chosen = [](std::uint8_t selected) { return selected != Selected::NotChosen; };
    for (const SDatabaseInfo& database : databases) {
        if (!chosen(database.SELECTED) || IsUndumpableSchema(database.DATABASE))
            continue;
        const std::string& name = database.DATABASE;
        if (m_options.FILE_MODE == FileMode::FilePerDatabase) {
            m_names.Reserve(FileName(name, "", "", 0));
            continue;
        }
        if (m_options.FILE_MODE != FileMode::FilePerTable)
            continue;
        // All six side-file names are reserved for each chosen database, whether or not it has
        // such objects.
        for (const char* side : {"_tablespaces.sql", "_sequences.sql", "_functions.sql", "_procedures.sql",
                                 "_packages.sql", "_events.sql"})
            m_names.Reserve(FileName(name, "", side, 0));
        // Only chosen tables and views get names, and a view's name carries "_view.sql".
        for (const STableInfo& entry : database.TABLES)
            if (chosen(entry.SELECTED) && entry.TABLE_TYPE == TableType::Table)
                m_names.Reserve(FileName(name, entry.TABLE_NAME, "", 0));
            else if (chosen(entry.SELECTED) && entry.TABLE_TYPE == TableType::View)
                m_names.Reserve(FileName(name, entry.TABLE_NAME, "_view.sql", 0));
    }
}

bool CSqlFileBackup::SelectDatabase(const SDatabaseInfo& database, std::string& /*target*/) {
    m_task.AddLog(LogType::Information, "Backing up the database " + database.DATABASE + "...");
    if (m_source.SelectDb(database.DATABASE))
        return true;
    m_run.SetFailed();
    // When a file is already open (one file for several databases), it now lacks this database and
    // cannot be whole. With no file open, nothing is marked.
    m_fileFailed = m_fileFailed || m_file.IsOpen(); // the open file lacks the database
    LogStepFailure("Failed to use database " + database.DATABASE);
    return false;
}

bool CSqlFileBackup::EnterTarget(const std::string& /*target*/, bool /*created*/) {
    return true; // a file names no database but in its CREATE DATABASE step
}

void CSqlFileBackup::Announce(EDumpStep step, const std::string& name) {
    // The tablespace line differs when the files are split per database or table.
    const bool oneFile =
        m_options.BACKUP_TYPE == BackupType::OneFixedFile || m_options.FILE_MODE == FileMode::OneFile;
    if (step == EDumpStep::kTablespaces && !oneFile)
        m_task.AddLog(LogType::Information, "Backing up the tablespaces of the selected database...");
    else
        m_task.AddLog(LogType::Information, StepLine(kBackupCopyTexts, step, name));
    // Kept so that RunWriter's failure line can name the step and its object.
    m_step = step;
    m_stepName = name;
}

void CSqlFileBackup::TablespacesDone(bool succeeded) {
    if (succeeded) {
        m_task.AddLog(LogType::Information, "Succeeded!");
        return;
    }
    // Goes through LogStepFailure without SetFailed, so the run fails here only if the connection
    // turns out to be lost.
    LogStepFailure(
        FormatText("Failed! Error: %s when trying to back up tablespaces.", m_source.Error().c_str()));
}

void CSqlFileBackup::LogWarning(const std::string& line) {
    m_task.AddLog(LogType::Warning, line);
}

void CSqlFileBackup::LogError(const std::string& line) {
    m_task.AddLog(LogType::Error, line);
}

void CSqlFileBackup::UnknownEntry(const std::string& name) {
    m_task.AddLog(LogType::Error, UnknownEntryError(name));
    // Fails the run but not the open file.
    m_run.SetFailed();
}

void CSqlFileBackup::UnreadableKind(EDumpStep step, const std::string& database) {
    m_task.AddLog(LogType::Error, UnreadableKindError(step, database));
    m_run.SetFailed();
    m_fileFailed = true;
}

bool CSqlFileBackup::OpenStream(const std::string& database, const std::string& object, const char* suffix) {
    // Checked first, so no file is created after the writing has ended.
    if (MustEnd())
        return false;
    const std::string plain = FileName(database, object, suffix, 0);
    // Gives the plain name or a numbered one. An empty result means no name could be had, and the
    // log line then carries no system reason (errno 0).
    const std::string path =
        m_names.Take(plain, [&](unsigned number) { return FileName(database, object, suffix, number); });
    if (path != plain)
        m_task.AddLog(LogType::Warning, "Another file of this run has the name " + plain +
                                            ": this backup file is named " + path);
    std::string refusal;
    if (path.empty() || !m_staging.Open(m_file, path))
        refusal = !m_staging.RefusedLink().empty()
                      ? RefusedLinkLine(m_staging.RefusedLink())
                      : FormatText("Failed to create the backup file! - %s%s", path.c_str(),
                                   SystemReason(path.empty() ? 0 : errno).c_str());
    if (!refusal.empty()) {
        m_task.AddLog(LogType::Error, refusal);
        m_run.SetFailed();
        return false;
    }
    m_finalPath = path;
    // A fresh file starts with no failed step.
    m_fileFailed = false;
    return true;
}

bool CSqlFileBackup::StreamWhole(bool complete) {
    // A file is whole only when the order reports it complete, none of its steps failed and the
    // writing has not ended.
    m_whole = complete && !m_fileFailed && !MustEnd();
    return m_whole;
}

void CSqlFileBackup::CloseStream() {
    const std::string path = m_file.Path();
    // When the writing already ended through a failed write, that failure was logged once, so a
    // failed close is not logged again.
    const bool written = m_file.Close();
    if (!written && !m_ended)
        WriteFailed();
    // A stop requested even now keeps the file out of the list, and the warning is skipped for a
    // stopped run.
    if (m_whole && written && !m_run.StopRequested()) {
        m_files.push_back(path);
        return;
    }
    m_staging.Discard(path);
    if (!m_run.StopRequested())
        m_task.AddLog(LogType::Warning, "The backup file is not whole and is not kept! - " + m_finalPath);
}

void CSqlFileBackup::WriteFailed() {
    // ErrorNumber gives the file's own saved error, not whatever errno holds now.
    m_task.AddLog(LogType::Error, FormatText("Failed to write the backup file! - %s%s", m_finalPath.c_str(),
                                             SystemReason(m_file.ErrorNumber()).c_str()));
    m_run.SetFailed();
    // Ending the writing makes MustEnd refuse the next file.
    m_ended = true;
}

std::string CSqlFileBackup::FileName(const std::string& database, const std::string& table,
                                     const char* suffix, unsigned number) const {
    return BuildBackupFileName(m_options, m_settings.subFolder, m_settings.taskName, m_settings.server,
                               database, table, m_settings.runTime, suffix, number);
}

bool CSqlFileBackup::RunWriter(const std::function<bool()>& write, const std::string& failure) {
    // Clears any earlier error so that the failure line shows only this step's server error.
    m_source.TakeError();
    if (write()) {
        m_task.AddLog(LogType::Information, "Succeeded!");
        return true;
    }
    // A stopped run ends the writing without failing the run here.
    if (m_run.Stopped()) {
        m_task.AddLog(LogType::Warning, kStepStoppedLine);
        m_ended = true;
        return false;
    }
    // The file refused the writer's text: the system's reason, once.
    if (m_file.IsOpen() && m_file.Failed()) {
        // A write already reported (m_ended) is not reported twice, but the file is still marked
        // failed.
        if (!m_ended)
            WriteFailed();
        m_fileFailed = true;
        return false;
    }
    // The remaining failures are from the server or the writer, so the run fails and the step is
    // logged with the server's error.
    m_run.SetFailed();
    m_fileFailed = true;
    LogStepFailure(StepFailureLine(kBackupCopyTexts, m_source.TakeError(), failure, m_step, m_stepName));
    return false;
}

void CSqlFileBackup::LogStepFailure(const std::string& line) {
    // "DO 0" checks whether the source still answers. Once the writing has ended, the check is
    // skipped and the line is logged as it is.
    if (m_ended || m_source.Query("DO 0")) {
        m_task.AddLog(LogType::Error, line);
        return;
    }
    // The step failed because the connection is gone: said once, and nothing more is tried on it.
    m_task.AddLog(LogType::Error, LostConnectionLine(m_source.Errno(), m_source.Error()));
    m_run.SetFailed();
    m_ended = true;
}

bool CSqlFileBackup::MustEnd() {
    if (m_ended)
        return true;
    // A stop request takes precedence. Otherwise a failed write on the open file ends the writing
    // through WriteFailed.
    if (m_run.StopRequested()) {
        m_ended = true;
    } else if (m_file.IsOpen() && m_file.Failed()) {
        WriteFailed();
    }
    return m_ended;
}
