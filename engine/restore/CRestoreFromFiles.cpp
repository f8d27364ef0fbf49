/*
 * Carries a restore run on one connection: RestoreFiles reads max_allowed_packet once and walks
 * the list, RestoreFile prepares each entry through CRestoreSource, and RestoreOneFile opens each
 * member and hands it to ReadAndExecute. ReadAndExecute alternates ReadBatch with
 * CStatementRunner, collecting the previous batch's results before the next batch runs, and turns
 * every read stop into a log line or a further step. Every failure goes through Fail, which sets
 * m_bFailed, and the GoesOn helpers turn the continue options, a lost connection and the stop
 * check into a go-on or stop answer.
 */
#include "engine/restore/CRestoreFromFiles.h"

#include "engine/CTaskRunLog.h"
#include "engine/RefusedLinks.h"
#include "engine/RunStopLines.h"
#include "engine/TuningBufferSize.h"
#include "engine/restore/CRestoreSource.h"
#include "engine/restore/DecompressGzipFile.h"
#include "engine/restore/ReadSqlStatements.h"
#include "engine/restore/StatementStartText.h"
#include "model/TaskCodes.h"
#include "mysql/CStatementRunner.h"
#include "mysql/JoinableStatement.h"
#include "mysql/LostConnection.h"
#include "mysql/MaxAllowedPacket.h"
#include "platform/SystemReason.h"

#include <cerrno>
#include <cstdint>

// The tuning values, buffer and restore options and the password are held as copies taken here, so
// they stay fixed for the whole run.
CRestoreFromFiles::CRestoreFromFiles(CTaskItem& task, const SIniSettings& ini, std::string archiver,
                                     platform::StopCheck stop, std::function<void()> delay)
    : m_task(task), m_ini(ini), m_archiver(std::move(archiver)), m_stop(std::move(stop)),
      m_delay(std::move(delay)), m_buffer(task.GetBufferOptions()), m_options(task.GetRestoreOptions()),
      m_password(task.GetRestoreFiles().RESTORE_ZIP_PASSWORD) {}

void CRestoreFromFiles::RestoreFiles(CSqlConnection& connection, const std::vector<SFileInfo>& files) {
    m_task.AddLog(LogType::Information, "Restoring MySQL databases from SQL/GZIP files: " +
                                            std::to_string(files.size()) + " files");
    m_maxAllowedPacket = ReadMaxAllowedPacket(connection);
    for (const SFileInfo& file : files) {
        if (Stopped())
            return;
        // A false answer ends the whole list; the stopped line is logged only when the stop check
        // caused it, not after an error.
        if (!RestoreFile(connection, file)) {
            if (Stopped())
                m_task.AddLog(LogType::Warning, kStepStoppedLine);
            return;
        }
    }
}

bool CRestoreFromFiles::RestoreFile(CSqlConnection& connection, const SFileInfo& file) {
    m_task.AddLog(LogType::Information, "Restoring...  " + file.FILE_NAME);
    CRestoreSource source;
    // Prepare has already logged the reason; the next file follows only under CONTINUE_FILE_ERROR.
    if (!Prepare(source, file))
        return GoesOnAfterFileError();
    // Each file of an archive is restored as a file of the list is; a failure in any of them fails
    // the run.
    const std::size_t count = source.FileCount();
    for (std::size_t i = 0; i < count; ++i) {
        // RestoreFiles checks the stop before the first member; here the check covers each later
        // member.
        if (i > 0 && Stopped())
            return false;
        if (count > 1)
            m_task.AddLog(LogType::Information, "Restoring the archive's SQL file " + source.Member(i) +
                                                    " (" + std::to_string(i + 1) + " of " +
                                                    std::to_string(count) + ")...");
        else if (!source.Member(i).empty())
            m_task.AddLog(LogType::Information, "The archive holds no file named like it: its one SQL file " +
                                                    source.Member(i) + " is restored");
        if (!RestoreOneFile(connection, source, i))
            return false;
    }
    return true;
}

bool CRestoreFromFiles::RestoreOneFile(CSqlConnection& connection, CRestoreSource& source, std::size_t i) {
    platform::ExclusiveFile input;
    if (!source.Open(input, i))
        return FileError(source.RefusedLink().empty() ? "Failed to open the file!" + OpenFileReason(errno)
                                                      : RefusedLinkLine(source.RefusedLink()));
    return ReadAndExecute(connection, input);
}

bool CRestoreFromFiles::Prepare(CRestoreSource& source, const SFileInfo& file) {
    switch (source.Prepare(file, m_password, UsableBufferKB(m_ini.nGzipBufferKB), m_archiver, m_stop)) {
    case CRestoreSource::EStatus::Ready:
        return true;
    case CRestoreSource::EStatus::GzipFailed:
        Fail("Failed to uncompress the GZIP file! " + GzipFailureReason(source.ErrorNumber()) +
             " File: " + file.FILE_PATH + source.ErrorText());
        return false;
    case CRestoreSource::EStatus::UnknownArchive:
        Fail("Failed to uncompress the GZIP file! File: " + file.FILE_PATH);
        return false;
    case CRestoreSource::EStatus::ArchiveFailed:
        Fail("Failed to uncompress the archive! Error No: " + std::to_string(source.ErrorNumber()) +
             ", File: " + file.FILE_PATH + "  " + source.ErrorText());
        return false;
    case CRestoreSource::EStatus::Stopped:
        // A stop during preparation returns false without a line; RestoreFile then asks
        // GoesOnAfterFileError, which is false once stopped.
        return false;
    }
    return false;
}

bool CRestoreFromFiles::ReadAndExecute(CSqlConnection& connection, platform::ExclusiveFile& input) {
    const std::int64_t length = input.Length();
    if (length < 0)
        return FileError("Failed to get the SQL statements from the file!");
    // Only a value of exactly 1 lets the runner go on after a refused statement; any other value
    // gives 0.
    const int goOn = m_options.CONTINUE_SQL_ERROR == 1 ? 1 : 0;
    // Without a pause, the server runs a batch's last statements while the next batch is read; their
    // results are read, and a refused statement logged, before anything else happens, and the few
    // statements after them go out with the next batch.
    CTaskRunLog log(m_task);
    CStatementRunner runner(connection, log, MaxStatementBytes(m_maxAllowedPacket));
    std::vector<std::string> batch;
    while (input.Position() < length) {
        if (Stopped()) {
            // Finish's answer is still judged, so a failure among the last statements marks the
            // run as failed, but the run ends either way.
            GoesOnAfterStatements(runner.Finish(), connection);
            return false;
        }
        batch.clear();
        SSqlReadStop stop;
        // Quoted text is read as the session reads it now: a statement that may set the sql_mode
        // ends its batch, which runs whole before the next is read.
        const bool read = ReadBatch(input, length, batch, stop, runner, connection.BackslashEscapes());
        // The results of the previous batch are collected before this batch is sent; a failure
        // there ends the loop before the new statements run.
        if (!GoesOnAfterStatements(runner.Collect(), connection))
            return false;
        if (m_delay)
            m_delay();
        if (Stopped()) {
            GoesOnAfterStatements(runner.Finish(), connection);
            return false;
        }
        // The statements read before a failing read went out before it, one by one, as well.
        if (!read && batch.empty())
            return GoesOnAfterStatements(runner.Finish(), connection) &&
                   FileError("Failed to get the SQL statements from the file!");
        // readOn is false after any read stop, kSqlModeSet included, and with a pause, so such a
        // batch runs whole before the next read.
        const bool readOn = read && stop.reason == SSqlReadStop::kNone && m_ini.nDelay <= 0;
        if (!GoesOnAfterStatements(runner.Run(std::move(batch), goOn, readOn), connection))
            return false;
        // A failed read that still yielded statements runs them first, then reports the error.
        if (!read)
            return FileError("Failed to get the SQL statements from the file!");
        switch (stop.reason) {
        case SSqlReadStop::kNone:
        case SSqlReadStop::kSqlModeSet:
            break;
        case SSqlReadStop::kStopped:
            GoesOnAfterStatements(runner.Finish(), connection);
            return false;
        case SSqlReadStop::kUnfinished:
            // kUnfinished and kNotSql go through FileError and follow CONTINUE_FILE_ERROR;
            // kTooLong counts as a refused statement and, under CONTINUE_SQL_ERROR, reading goes
            // on in the same file.
            return FileError("The file ends inside an SQL statement, which was not executed! It starts at " +
                             StatementStartText(input, stop.offset, m_stop));
        case SSqlReadStop::kNotSql:
            return FileError("The file is not SQL: it holds a NUL byte outside quoted text at byte " +
                             std::to_string(stop.offset) + "; nothing from there on was executed!");
        case SSqlReadStop::kTooLong:
            Fail("The SQL statement at byte " + std::to_string(stop.offset) + " is " +
                 std::to_string(stop.bytes) +
                 " bytes long, too long for the server's max_allowed_packet of " +
                 std::to_string(m_maxAllowedPacket) + " bytes; it was not executed!");
            if (!GoesOnAfterFailedStatement())
                return false;
            break;
        }
    }
    // A stop that came during the last batch still answers false.
    return GoesOnAfterStatements(runner.Finish(), connection) && !Stopped();
}

bool CRestoreFromFiles::ReadBatch(platform::ExclusiveFile& input, std::int64_t length,
                                  std::vector<std::string>& batch, SSqlReadStop& stop,
                                  const CStatementRunner& runner, bool backslashEscapes) {
    // Joining applies only with one statement a batch and no pause; a pause needs each batch to
    // end where the read stopped.
    const bool oneByOne = m_buffer.BUFFER_MODE != BufferMode::Batches &&
                          m_buffer.BUFFER_MODE != BufferMode::WholeTable && m_ini.nDelay <= 0;
    // The statements that wait to go first in the next group count as well.
    const std::size_t waiting = runner.WaitingStatements();
    // The count starts from the runner's queued statements, so the limits cover everything that
    // will go out together.
    std::size_t bytes = runner.WaitingBytes();
    do {
        const std::size_t before = batch.size();
        if (!ReadSqlStatements(input, length, batch, m_delimiter, m_buffer,
                               UsableBufferKB(m_ini.nReadBufferKB), &stop,
                               MaxStatementBytes(m_maxAllowedPacket), backslashEscapes, m_stop)) {
            // Drops whatever the failing read appended and keeps the statements of the earlier
            // reads.
            batch.resize(before);
            return false;
        }
        for (std::size_t i = before; i < batch.size(); ++i)
            bytes += batch[i].size();
    } while (oneByOne && stop.reason == SSqlReadStop::kNone && input.Position() < length &&
             waiting + batch.size() < kMostJoinedStatements && bytes < kMostJoinedBytes && !Stopped());
    return true;
}

bool CRestoreFromFiles::GoesOnAfterStatements(bool ran, CSqlConnection& connection) {
    if (ran)
        return true;
    // A lost connection ends the run whatever CONTINUE_SQL_ERROR says, but only when no stop was
    // asked for.
    if (!Stopped() && IsLostConnectionError(connection.Errno())) {
        Fail(LostConnectionLine(connection.Errno(), connection.Error()));
        return false;
    }
    return GoesOnAfterFailedStatement();
}

bool CRestoreFromFiles::GoesOnAfterFailedStatement() {
    m_bFailed = true;
    // The run is marked failed even when it goes on.
    return m_options.CONTINUE_SQL_ERROR == 1 && !Stopped();
}

bool CRestoreFromFiles::FileError(const std::string& text) {
    Fail(text);
    return GoesOnAfterFileError();
}

bool CRestoreFromFiles::GoesOnAfterFileError() const {
    // A stop overrides CONTINUE_FILE_ERROR.
    return !Stopped() && m_options.CONTINUE_FILE_ERROR == 1;
}

void CRestoreFromFiles::Fail(const std::string& text) {
    m_task.AddLog(LogType::Error, text);
    m_bFailed = true;
}
