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
// the run and the writing goes on. A run never writes two files of one name: a second file whose
// name an earlier file of the run has is refused (logged, run failed), and so is a name that
// something the run may not replace already has. A chosen entry that the server showed as neither a
// table nor a view is an error line naming it, and fails the run.

#include "engine/CTaskRun.h"
#include "engine/backup/CBackupStaging.h"
#include "engine/backup/CErrorKeepingConnection.h"
#include "model/SBackupOptions.h"
#include "model/SBufferOptions.h"
#include "model/SDatabaseInfo.h"
#include "model/SMySQLServer.h"
#include "mysql/CDumpFile.h"
#include "mysql/CSqlConnection.h"
#include "platform/DateTime.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// What every file of a run shares.
struct SSqlFileBackupSettings {
    std::string taskName;
    SMySQLServer server;
    SBackupOptions options;
    SBufferOptions buffer;
    platform::DateTime runTime;
    std::string subFolder;     // "" or the run's sub-folder name and '/'
    unsigned long version = 0; // of the source server
    std::string versionText;
    std::string lineEnd;
    int quote = 1;
    int results = 1;           // SHOW CREATE results read in binary
    std::string serverCharset; // from the character-set rule at server level, or ""
};

class CSqlFileBackup {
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
    void WriteOneFile(const std::vector<SDatabaseInfo>& databases);
    void WriteFilePerDatabase(const std::vector<SDatabaseInfo>& databases);
    void WriteFilePerTable(const std::vector<SDatabaseInfo>& databases);
    // The steps for each chosen database that can be selected, in list order, until the writing ends.
    void ForEachDatabase(const std::vector<SDatabaseInfo>& databases,
                         const std::function<void(const SDatabaseInfo&)>& steps);
    // The steps for each chosen table (kind 1) or view (kind 2) of the database, in list order.
    void ForEachEntry(const SDatabaseInfo& database, std::uint8_t kind,
                      const std::function<void(const std::string&)>& steps);
    // The steps for each name, in order, until the writing ends.
    void ForEachName(const std::vector<std::string>& names,
                     const std::function<void(const std::string&)>& steps);
    // Every chosen entry that the server showed as neither a table nor a view: an error line
    // naming it, and the run fails.
    void ReportUnknownEntries(const SDatabaseInfo& database);
    // The per-table layout's files of one selected database.
    void WriteTableFiles(const SDatabaseInfo& database);
    // The writers of a database's functions, procedures and events.
    using RoutineWriter = int (*)(CSqlConnection&, CSqlConnection*, CDumpFile*, const std::string&,
                                  const std::string&, int, const SBackupOptions&, int, const std::string&,
                                  const std::string&, CTaskItem&);
    // The file of the routines or events of a database; false when it could not be created.
    bool WriteRoutineFile(const SDatabaseInfo& database, const char* logLine, const char* suffix,
                          RoutineWriter writer);

    // The steps of one selected database in the one-file and per-database layouts.
    void DatabaseSteps(const SDatabaseInfo& database);
    // Logs "Backing up the database ..." and selects it; false (logged, run failed) when it cannot be.
    bool SelectDatabase(const SDatabaseInfo& database);
    void SetDatabaseCharset();
    bool LockTables(const SDatabaseInfo& database);
    void UnlockTablesWhenLocked(bool locked);
    void CreateDatabaseStep(const SDatabaseInfo& database);
    // Structure, rows and triggers of a table; false when the structure or the rows step failed.
    bool TableSteps(const std::string& database, const std::string& table);
    bool ViewStandIn(const std::string& database, const std::string& view);
    bool ViewStructure(const std::string& database, const std::string& view);
    void RoutineSteps(const std::string& database);
    // The tablespaces of the databases, with the heading line; the step alone.
    void Tablespaces(const std::vector<std::string>& databases, const char* logLine);
    void TablespaceStep(const std::vector<std::string>& databases);

    // Files: created with the header (false, logged and run failed, when the name is refused or
    // the file cannot be made); ended with or without footer, listed when whole.
    bool BeginFile(const std::string& path);
    void EndFile(bool withFooter);
    // Logs the failed write of the file, fails the run and ends the writing.
    void WriteFailed();
    std::string FileName(const std::string& database, const std::string& table) const;

    // Runs a step (a dump writer: 1 when it succeeded), logs its result line (with the server's
    // error when it failed) and, on failure, fails the run and the file and looks whether the
    // source still answers. Returns whether the step succeeded.
    bool Result(const std::function<int()>& step);
    // True once the writing must end: a stop, a lost source connection, a failed write.
    bool MustEnd();
    // After a failed step: ends the writing (logged, run failed) when the source no longer answers.
    void CheckConnection();

    CTaskRun& m_run;
    CTaskItem& m_task;
    CErrorKeepingConnection m_source;
    const SSqlFileBackupSettings& m_settings;
    const SBackupOptions& m_options;
    CBackupStaging& m_staging;
    std::string m_databaseCharset = "utf8";
    CDumpFile m_file;
    std::string m_finalPath;       // the final name of the open file
    bool m_fileFailed = false;     // a step of the open file failed
    std::set<std::string> m_names; // the final names of every file the run began
    std::vector<std::string> m_files;
    bool m_ended = false;
};
