#pragma once
// The work of a restore-from-files run on an open connection: the files of the task's list, in
// order, are made ready (CRestoreSource: gzip files decompressed, 7z and zip archives unpacked into
// a private temporary folder, each ".sql" file of an archive restored in turn), read in batches of
// statements (ReadSqlStatements) and each batch executed as ExecuteStatements does; without a pause
// the server runs a batch's last statements while the next batch is read (CStatementRunner). The
// statement delimiter starts as ";" and is carried from file to file. A statement longer than the
// server's max_allowed_packet (read once per run) is not sent: it fails as a refused statement does.
// Every step is logged into the task.
//
// CONTINUE_FILE_ERROR of the task's restore options decides whether the run goes on with the next
// file after a file that cannot be made ready, opened or read, that ends inside a statement or that
// is not SQL (a NUL byte outside quoted text); CONTINUE_SQL_ERROR whether it goes on after a refused
// statement. Either failure fails the run.
// A lost connection ends the run with one line that gives the server's error.
// The stop check is made between files, batches and blocks (also the blocks of one long statement);
// once it says stop, nothing more is touched, and a file the stop cut logs that it was stopped. The
// buffer sizes of the tuning values are taken as UsableBufferKB (engine/TuningBufferSize.h) has them.

#include "model/CTaskItem.h"
#include "model/SFileInfo.h"
#include "model/SIniSettings.h"
#include "mysql/CSqlConnection.h"
#include "platform/ChildProcess.h"
#include "platform/ExclusiveFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CRestoreSource;
class CStatementRunner;
struct SSqlReadStop;

class CRestoreFromFiles {
public:
    // archiver: the 7z program, empty when there is none; delay: the pause before every batch.
    CRestoreFromFiles(CTaskItem& task, const SIniSettings& ini, std::string archiver,
                      platform::StopCheck stop, std::function<void()> delay);

    // Restores the files in order on the connection.
    void RestoreFiles(CSqlConnection& connection, const std::vector<SFileInfo>& files);
    // True when a step failed.
    bool Failed() const { return m_bFailed; }

private:
    // Each returns false when the run stops here.
    bool RestoreFile(CSqlConnection& connection, const SFileInfo& file);
    // File i of the prepared source (one of an archive's files).
    bool RestoreOneFile(CSqlConnection& connection, CRestoreSource& source, std::size_t i);
    bool Prepare(CRestoreSource& source, const SFileInfo& file);
    bool ReadAndExecute(CSqlConnection& connection, platform::ExclusiveFile& input);
    // Reads the next batch of statements. With one statement a batch (BUFFER_MODE neither Batches
    // nor WholeTable) and no pause, reads on up to kMostJoinedStatements statements or
    // kMostJoinedBytes bytes, with those waiting in the runner, so that they go out together,
    // stopping early at a read stop, the file's end or a stop check that says stop. False when a
    // read failed: the statements of the reads before it stay. backslashEscapes: how the session
    // reads a backslash in a string (ReadSqlStatements).
    bool ReadBatch(platform::ExclusiveFile& input, std::int64_t length, std::vector<std::string>& batch,
                   SSqlReadStop& stop, const CStatementRunner& runner, bool backslashEscapes);
    // Logs the error and fails the run; true when the run goes on with the next file.
    bool FileError(const std::string& text);
    bool GoesOnAfterFileError() const;
    // Fails the run after a refused statement; true when the run goes on.
    bool GoesOnAfterFailedStatement();
    // After statements ran (CStatementRunner): true when all ran; otherwise a lost connection ends
    // the run with its line, and a refused statement fails it as above.
    bool GoesOnAfterStatements(bool ran, CSqlConnection& connection);
    void Fail(const std::string& text);
    bool Stopped() const { return m_stop && m_stop(); }

    CTaskItem& m_task;
    const SIniSettings m_ini;
    const std::string m_archiver;
    const platform::StopCheck m_stop;
    const std::function<void()> m_delay;
    const SBufferOptions m_buffer;
    const SRestoreOptions m_options;
    const std::string m_password;
    std::string m_delimiter = ";";
    std::uint64_t m_maxAllowedPacket = 0; // 0: not known
    bool m_bFailed = false;
};
