#include "engine/backup/BackupToSqlFilesThread.h"

#include "engine/CRunConnection.h"
#include "engine/RefreshNewlyCreatedItems.h"
#include "engine/RefusedLinks.h"
#include "engine/SaveTaskHistory.h"
#include "engine/backup/BackupFileNames.h"
#include "engine/backup/CBackupStaging.h"
#include "engine/backup/CSqlFileBackup.h"
#include "engine/backup/CompressBackupFiles.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/Globals.h"
#include "model/ServerAddress.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "model/TaskTimeConversion.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpCharset.h"
#include "mysql/ReadingSession.h"
#include "platform/FormatText.h"

#include <algorithm>
#include <set>

namespace {

// The run's settings before connecting; false (logged, run failed) when the run cannot start.
bool PrepareRun(CTaskRun& run, SSqlFileBackupSettings& settings, SBackupDatabases& databases) {
    CTaskItem& task = run.Task();
    settings.taskName = task.GetTaskName();
    settings.server = task.GetSourceMySQLServer();
    settings.options = task.GetBackupOptions();
    settings.buffer = task.GetBufferOptions();
    settings.tuning = run.Ini();
    settings.runTime = TaskTimeToDateTime(task.GetLastRunTime());
    databases = task.GetBackupDatabases();
    const SBackupOptions& options = settings.options;

    if (databases.ARRAY_DATABASES_INFO.empty() && options.NEWLY_CREATED_DATABASES != 1) {
        task.AddLog(LogType::Error, "There are not any databases in the backup queue!");
        run.SetFailed();
        return false;
    }
    CreateDataSubFolder(kDataSubFolder);
    if (options.BACKUP_TYPE == BackupType::NewFiles && options.DIRECTORY.empty()) {
        task.AddLog(LogType::Error, "The backup directory name is empty!");
        run.SetFailed();
        return false;
    }
    // The folders are walked (and a backup's made) before anything connects: a link on the way that
    // another account may have put there refuses the run.
    const std::string refusedLink = options.BACKUP_TYPE == BackupType::NewFiles
                                        ? PrepareBackupFolder(options, settings.runTime, settings.subFolder)
                                        : RefusedLinkOnTheWayTo(options.BACKUP_FILE);
    if (!refusedLink.empty()) {
        task.AddLog(LogType::Error, RefusedLinkLine(refusedLink));
        run.SetFailed();
        return false;
    }
    return true;
}

// The session of the source as the run needs it, and the run's database list.
std::vector<SDatabaseInfo> PrepareSource(CSqlConnection& source, SSqlFileBackupSettings& settings,
                                         const SBackupDatabases& databases) {
    const SBackupOptions& options = settings.options;
    UseReadingSession(source);
    source.Query("/*!40103 SET TIME_ZONE='+00:00' */");
    // The rule only names a character set: names and rows keep the dump's own.
    if (options.SET_NAMES == 1)
        settings.serverCharset = DetectCharset(source, 0, source.ServerVersion(), settings.server.CHAR_SET);
    SetDumpNames(source);
    std::vector<SDatabaseInfo> list;
    RefreshNewlyCreatedItems(source, list, options, databases);
    if (options.FLUSH_TABLES == 1) {
        source.Query("FLUSH TABLES");
        source.Query("FLUSH TABLES WITH READ LOCK");
    }
    if (options.FLUSH_LOGS == 1)
        source.Query("FLUSH LOGS");
    return list;
}

// Compresses the files of the private folder (a device written in place stays as it is); returns
// those that an archive with a password was meant to hold and that stay as they are because the
// archiving failed.
std::set<std::string> Compress(CTaskRun& run, CBackupStaging& staging, std::vector<std::string>& files,
                               const SSqlFileBackupSettings& settings) {
    const SBackupOptions& options = settings.options;
    if (options.FILE_TYPE != BackupFileType::Sql || staging.Folder() < 0)
        return {}; // ".php" dumps, and a device written in place, stay as they are
    if (options.COMPRESSION == Compression::Archive && options.COMPRESSION_SINGLE_ARCHIVE != 1) {
        // Each archive holds its file under the archive's own name, numbered as it will be.
        const std::string ending = options.COMPRESSION_FORMAT == ArchiveFormat::Zip ? ".zip" : ".7z";
        for (std::string& file : files)
            staging.NameAsPublished(file, ending);
    }
    const std::set<std::string> before(files.begin(), files.end());
    bool failed = false;
    const platform::StopCheck stop = [&run] { return run.StopRequested(); };
    const int folder = staging.Folder();
    // A file that stays uncompressed is named where it is kept, not in the private folder.
    const std::string& kept = staging.TargetFolder();
    if (options.COMPRESSION == Compression::Gzip)
        GzipBackupFiles(folder, files, run.Task(), options, failed, stop, kept);
    else if (options.COMPRESSION == Compression::Archive && options.COMPRESSION_SINGLE_ARCHIVE == 1)
        ZipBackupFilesToArchive(folder, files, run.Task(), options, settings.runTime, failed, stop, kept);
    else if (options.COMPRESSION == Compression::Archive)
        ZipEachBackupFile(folder, files, run.Task(), options, failed, stop, kept);
    if (!failed)
        return {};
    run.SetFailed();
    std::set<std::string> unprotected;
    if (options.COMPRESSION == Compression::Archive && !options.ZIP_PASSWORD.empty())
        for (const std::string& file : files)
            if (before.count(file))
                unprotected.insert(file);
    return unprotected;
}

// A fixed backup file is replaced by every run; a run that writes new files replaces only a file
// that its own task's history lists as one of its backups. The history is read when a name is taken,
// and let go at once: no run holds it while it backs up, whatever the number of runs at a time.
CBackupStaging::ReplaceRule ReplaceRuleOf(const CTaskItem& task, const SBackupOptions& options) {
    if (options.BACKUP_TYPE == BackupType::OneFixedFile)
        return [](const std::string&) { return true; };
    return [&task](const std::string& path) {
        for (const SBackupHistoryInfo& entry : ReadTaskBackupHistory(task).ARRAY_BACKUP_HISTORY)
            if (entry.IS_REMOVED == 0 && std::find(entry.BACKUP_FILES.begin(), entry.BACKUP_FILES.end(),
                                                   path) != entry.BACKUP_FILES.end())
                return true;
        return false;
    };
}

// Moves the run's finished files to their final names; a file that cannot be moved is logged,
// fails the run and is not listed. A file of `unprotected` is said to be kept without its password.
void PublishFiles(CTaskRun& run, const CBackupStaging& staging, std::vector<std::string>& files,
                  const std::set<std::string>& unprotected) {
    std::vector<std::string> published;
    for (const std::string& file : files) {
        std::string finalPath;
        std::string failure;
        if (staging.Publish(file, finalPath, failure)) {
            if (const std::string intended = staging.IntendedPath(file); finalPath != intended)
                run.Task().AddLog(LogType::Warning, "The backup file " + intended +
                                                        " already exists; this backup is saved as " +
                                                        finalPath);
            published.push_back(finalPath);
            if (unprotected.count(file))
                run.Task().AddLog(LogType::Warning, "The password-protected archive was not made: the backup "
                                                    "file is kept as plain SQL, without the password - " +
                                                        finalPath);
        } else {
            run.Task().AddLog(LogType::Error, failure);
            run.SetFailed();
        }
    }
    files = std::move(published);
}

// Appends the run to the task's history, applies the keep settings and saves the history file.
// Only a run that made a whole backup (nothing of it failed) lets older copies go; its own entry,
// the newest, always stays.
void RecordRun(CTaskRun& run, std::vector<std::string>& files, const SSqlFileBackupSettings& settings) {
    CTaskItem& task = run.Task();
    SBackupHistoryInfo entry =
        MakeBackupHistoryInfo(settings.runTime, files, settings.options, settings.subFolder);
    CTaskFileListInUse history(task, ETaskFileList::BackupHistory);
    task.AddBackupRun(std::move(entry));
    if (!run.Failed() && task.DeleteExpiredBackups())
        task.AddLog(LogType::Information, "Delete the expired backup copies");
    run.Worker().UnlessRevoked([&run, &task, &history] {
        if (!SaveTaskHistory(task, history))
            run.SetFailed();
    });
}

void DeleteFiles(const CBackupStaging& staging, const std::vector<std::string>& files) {
    for (const std::string& file : files)
        staging.Discard(file);
}

} // namespace

void BackupToSqlFilesThread(CTaskWorker& worker) {
    RunTaskCycle(worker, kBackupCycle, &BackupToSqlFilesBody);
}

ETaskRunEnd BackupToSqlFilesBody(CTaskRun& run) {
    CTaskItem& task = run.Task();
    SSqlFileBackupSettings settings;
    SBackupDatabases databases;
    if (!PrepareRun(run, settings, databases))
        return ETaskRunEnd::Complete;

    CRunConnection connection(run.Worker());
    task.AddLog(LogType::Information,
                "Connecting to the source MySQL server (" + ServerAddress(settings.server) + ")... ");
    if (!connection.Connect(settings.server)) {
        task.AddLog(LogType::Error,
                    FormatText("Failed to connect to the MySQL server!  Error NO. %u  %s",
                               connection.Connection().Errno(), connection.Connection().Error().c_str()));
        run.SetFailed();
        return ETaskRunEnd::Complete;
    }
    CSqlConnection& source = connection.Connection();
    task.AddLog(LogType::Information,
                "Successfully connected to the MySQL server!  MySQL version: " + source.ServerInfo());
    task.AddLog(LogType::Information, "Backing up the selected databases and tables...");

    const std::vector<SDatabaseInfo> list = PrepareSource(source, settings, databases);
    CBackupStaging staging(ReplaceRuleOf(task, settings.options));
    CSqlFileBackup backup(run, source, settings, staging);
    backup.Write(list);
    connection.Close();

    std::vector<std::string>& files = backup.Files();
    std::set<std::string> unprotected;
    if (!files.empty() && !run.StopRequested())
        unprotected = Compress(run, staging, files, settings);
    if (run.StopRequested()) {
        DeleteFiles(staging, files);
        return ETaskRunEnd::Canceled;
    }
    PublishFiles(run, staging, files, unprotected);
    if (!files.empty())
        RecordRun(run, files, settings);
    return ETaskRunEnd::Complete;
}
