#pragma once
// The dump files of one backup run to SQL files: the three layouts (one file, one file per
// database, one file per table with its side files) and the steps that fill them through the dump
// writers, with the run's log lines.
//
// Files are written into the run's private folder (CBackupStaging) and listed there; the run moves
// them to their final names after compressing them. A file counts for the run only when it is
// whole: every step meant for it succeeded and everything, its footer included, was written and
// reached the disk. A file that is not whole (the run was stopped, the source connection was lost,
// a write failed, any of its steps failed) is deleted and never listed, so no history entry names
// it and keep-by-count retention never lets it push a good backup out. A lost connection or a
// failed write ends the run's writing; other failed steps are logged with the server's error, fail
// the run and the writing goes on. A run never writes two files of one name: a file whose name an
// earlier file of the run has (a name format that leaves out the database, names that differ only
// in what a file name cannot hold or in case, "shop_order.items" and "shop.order_items") is numbered
// (CRunFileNames) with a warning line that names it; a name that something the run may not replace
// already has is left to the staging, which claims a numbered one. A chosen entry that the server
// showed as neither a table nor a view is an error line naming it, and fails the run.

#include "engine/CErrorKeepingConnection.h"
#include "engine/CRunFileNames.h"
#include "engine/CTaskRun.h"
#include "engine/SDumpRun.h"
#include "engine/backup/CBackupStaging.h"
#include "model/SBackupOptions.h"
#include "model/SDatabaseInfo.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"
#include "mysql/IDumpSteps.h"
#include "mysql/SDumpSettings.h"

#include <functional>
#include <string>
#include <vector>

// What every file of a run shares: the run's dump and the files' names.
struct SSqlFileBackupSettings : SDumpRun {
    std::string taskName;
    std::string subFolder; // "" or the run's sub-folder name and '/'
};

class CSqlFileBackup : private IDumpSteps {
public:
    CSqlFileBackup(CTaskRun& run, CSqlConnection& source, const SSqlFileBackupSettings& settings,
                   CBackupStaging& staging);
    CSqlFileBackup(const CSqlFileBackup&) = delete;
    CSqlFileBackup& operator=(const CSqlFileBackup&) = delete;

    // Writes the files of the layout that BACKUP_TYPE and FILE_MODE choose for the run's list.
    void Write(const std::vector<SDatabaseInfo>& databases);

    // The whole files written (in the private folder), in the order they were completed.
    std::vector<std::string>& Files() { return m_files; }
    // True when the writing ended early: the run was stopped, the connection lost or a write failed.
    bool Ended() const { return m_ended; }

private:
    // Keeps back the plain name of every file of the layout that the list names ahead (a file per
    // database, or per chosen table and view with the side files of each database), so that no
    // numbered name of another file takes it.
    void ReservePlainNames(const std::vector<SDatabaseInfo>& databases);

    // The steps of the dump order (CDumpOrder): each stream is a file.
    bool MustEnd() override;
    // Logs "Backing up the database ..." and selects it; false (logged, run failed) when it cannot be.
    bool SelectDatabase(const SDatabaseInfo& database, std::string& target) override;
    bool EnterTarget(const std::string& target, bool created) override;
    // Creates the file (false, logged and run failed, when the name is refused or the file cannot be
    // made); the file is listed when whole, and deleted otherwise.
    bool OpenStream(const std::string& database, const std::string& object, const char* suffix) override;
    bool StreamWhole(bool complete) override;
    void CloseStream() override;
    // A refused header or footer shows in the file's failed write.
    void FramingFailed() override {}
    // The lines go into the task's log.
    void LogWarning(const std::string& line) override;
    void LogError(const std::string& line) override;
    void Announce(EDumpStep step, const std::string& name) override;
    // Runs a step (a dump writer), logs its result line (with the server's error when it failed)
    // and, on failure, fails the run and the file and looks whether the source still answers; a
    // step cut by a stop logs that it was stopped and ends the writing.
    bool RunWriter(const std::function<bool()>& write, const std::string& failure) override;
    // A failed tablespace step is reported but does not fail the run.
    void TablespacesDone(bool succeeded) override;
    // An error line naming the entry; the run fails.
    void UnknownEntry(const std::string& name) override;
    // An error line naming the kind and the database; the run and the file fail.
    void UnreadableKind(EDumpStep step, const std::string& database) override;

    // Logs the failed write of the file, fails the run and ends the writing.
    void WriteFailed();
    // The final name of a file (BuildBackupFileName).
    std::string FileName(const std::string& database, const std::string& table, const char* suffix,
                         unsigned number) const;
    // After a failed step: logs the step's error line, or, when the source no longer answers, the
    // one line of the lost connection instead, which fails the run and ends the writing.
    void LogStepFailure(const std::string& line);

    CTaskRun& m_run;
    CTaskItem& m_task;
    CErrorKeepingConnection m_source;
    const SSqlFileBackupSettings& m_settings;
    const SBackupOptions& m_options;
    CBackupStaging& m_staging;
    SDumpSettings m_dump;
    CDumpFile m_file;
    std::string m_finalPath;                       // the final name of the open file
    EDumpStep m_step = EDumpStep::kCreateDatabase; // the step announced last, on m_stepName
    std::string m_stepName;
    bool m_fileFailed = false; // a step of the open file failed
    bool m_whole = false;      // the open file got its footer
    CRunFileNames m_names;     // the final names of every file the run began
    std::vector<std::string> m_files;
    bool m_ended = false;
};
