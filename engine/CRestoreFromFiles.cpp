/*
 * Restores databases from a list of dump files. Each file is made ready as a readable SQL file,
 * uncompressed when needed, then opened exclusively and read in batches of statements that run on
 * the connection. Every error is logged and marks the restore failed. The two continue options
 * decide whether a failed statement or file ends the restore.
 */
#include "engine/CRestoreFromFiles.h"

#include "engine/CRestoreSource.h"
#include "engine/ReadSqlStatements.h"
#include "mysql/DumpSinks.h"

#include <cstdint>

namespace {

enum LogType : std::uint8_t { kInformation = 0, kError = 2 };

} // namespace

CRestoreFromFiles::CRestoreFromFiles(CTaskItem& task, const SIniSettings& ini, std::string archiver,
                                     platform::StopCheck stop, std::function<void()> delay)
    : m_task(task), m_ini(ini), m_archiver(std::move(archiver)), m_stop(std::move(stop)),
      m_delay(std::move(delay)), m_buffer(task.GetBufferOptions()), m_options(task.GetRestoreOptions()),
      m_password(task.GetRestoreFiles().RESTORE_ZIP_PASSWORD) {}

void CRestoreFromFiles::RestoreFiles(CSqlConnection& connection, const std::vector<SFileInfo>& files) {
    m_task.AddLog(kInformation, "Restoring MySQL databases from SQL/GZIP files: " +
                                    std::to_string(files.size()) + " files");
    // The first file that does not let the restore go on ends the list.
    for (const SFileInfo& file : files) {
        if (Stopped() || !RestoreFile(connection, file))
            return;
    }
}

// Returns whether the restore goes on with the next file.
bool CRestoreFromFiles::RestoreFile(CSqlConnection& connection, const SFileInfo& file) {
    m_task.AddLog(kInformation, "Restoring...  " + file.FILE_NAME);
    CRestoreSource source;
    if (!Prepare(source, file))
        return GoesOnAfterFileError();
    platform::ExclusiveFile input;
    if (!input.Open(source.Path(), platform::ExclusiveFile::Mode::Read))
        return FileError("Failed to open the file!");
    return ReadAndExecute(connection, input);
}

bool CRestoreFromFiles::Prepare(CRestoreSource& source, const SFileInfo& file) {
    // Each failure status logs its own text; a stop logs nothing and does not mark the restore
    // failed.
    switch (source.Prepare(file, m_password, m_ini.nGzipBufferKB, m_archiver, m_stop)) {
    case CRestoreSource::EStatus::Ready:
        return true;
    case CRestoreSource::EStatus::GzipFailed:
        Fail("Failed to uncompress the GZIP file! Error No: " + std::to_string(source.ErrorNumber()) +
             ", File: " + file.FILE_PATH);
        return false;
    case CRestoreSource::EStatus::UnknownArchive:
        Fail("Failed to uncompress the GZIP file! File: " + file.FILE_PATH);
        return false;
    case CRestoreSource::EStatus::ArchiveFailed:
        Fail("Failed to uncompress the archive! Error No: " + std::to_string(source.ErrorNumber()) +
             ", File: " + file.FILE_PATH + "  " + source.ErrorText());
        return false;
    case CRestoreSource::EStatus::Stopped:
        return false;
    }
    // A status outside the cases above counts as not ready.
    return false;
}

bool CRestoreFromFiles::ReadAndExecute(CSqlConnection& connection, platform::ExclusiveFile& input) {
    const std::int64_t length = input.Length();
    if (length < 0)
        return FileError("Failed to get the SQL statements from the file!");
    // Any CONTINUE_SQL_ERROR value but 1 ends the file at its first failed batch.
    const int goOn = m_options.CONTINUE_SQL_ERROR == 1 ? 1 : 0;
    std::vector<std::string> batch;
    while (input.Position() < length) {
        if (m_delay)
            m_delay();
        if (Stopped())
            return false;
        batch.clear();
        bool unfinished = false;
        // m_delimiter is a member, so the delimiter in force carries from one batch to the next.
        if (!ReadSqlStatements(input, length, batch, m_delimiter, m_buffer, m_ini.nReadBufferKB, &unfinished))
            return FileError("Failed to get the SQL statements from the file!");
        // A failed batch marks the restore failed even when the options let it go on.
        if (!ExecuteStatements(&connection, batch, goOn, m_task)) {
            m_bFailed = true;
            if (goOn == 0 || Stopped())
                return false;
        }
        // The complete statements read before the cut have already run above; the error is logged
        // after them.
        if (unfinished)
            return FileError("The file ends inside an SQL statement, which was not executed!");
    }
    // Reaching the end of the file still reports a stop that came during the last batch.
    return !Stopped();
}

bool CRestoreFromFiles::FileError(const std::string& text) {
    Fail(text);
    return GoesOnAfterFileError();
}

// Any CONTINUE_FILE_ERROR value but 1, or a stop, ends the restore at a failed file.
bool CRestoreFromFiles::GoesOnAfterFileError() const {
    return !Stopped() && m_options.CONTINUE_FILE_ERROR == 1;
}

void CRestoreFromFiles::Fail(const std::string& text) {
    m_task.AddLog(kError, text);
    m_bFailed = true;
}
