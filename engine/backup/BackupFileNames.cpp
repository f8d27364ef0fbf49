#include "engine/backup/BackupFileNames.h"

#include "engine/CleanFileName.h"
#include "mysql/TextUtil.h"
#include "platform/AtomicFile.h"
#include "platform/FormatText.h"

#include <sys/stat.h>

namespace {

enum : std::uint8_t {
    kFixedFile = 1,
    kPhpFile = 2,
    kFilePerDatabase = 2,
    kFilePerTable = 3,
};

std::string FileNameDate(const platform::DateTime& t) {
    return FormatText("%d-%02d-%02d", t.Year(), t.Month(), t.Day());
}
std::string FileNameTime(const platform::DateTime& t) {
    return FormatText("%02d-%02d-%02d", t.Hour(), t.Minute(), t.Second());
}
std::string SubFolderName(const platform::DateTime& t) {
    return FormatText("%02d-%02d-%02d_%02d-%02d-%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                      t.Second());
}

} // namespace

std::string DefaultBackupFileNameFormat(std::uint8_t fileMode) {
    switch (fileMode) {
    case kFilePerDatabase:
        return "%HOST%_%DATABASE%_%DATE%_%TIME%";
    case kFilePerTable:
        return "%HOST%_%DATABASE%_%TABLE%_%DATE%_%TIME%";
    default:
        return "%HOST%_%DATE%_%TIME%";
    }
}

std::string BackupFolder(const SBackupOptions& options) {
    std::string folder = options.DIRECTORY;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

void PrepareBackupFolder(const SBackupOptions& options, const platform::DateTime& runTime,
                         std::string& subFolder) {
    std::string folder = BackupFolder(options);
    if (folder.size() > 1)
        folder.pop_back();
    platform::CreateFolderPath(folder);
    if (options.NEW_SUB_DIR == 1) {
        std::string name = SubFolderName(runTime);
        platform::CreateFolder(BackupFolder(options) + name);
        subFolder = name + "/";
    }
}

std::string BuildBackupFileName(const SBackupOptions& options, const std::string& subFolder,
                                const std::string& taskName, const SMySQLServer& server,
                                const std::string& database, const std::string& table,
                                const platform::DateTime& runTime) {
    if (options.BACKUP_TYPE == kFixedFile)
        return options.BACKUP_FILE;
    const char* extension = options.FILE_TYPE == kPhpFile ? ".php" : ".sql";
    std::string name = CleanFileName(options.FILE_NAME_FORMAT);
    if (name.empty())
        name = DefaultBackupFileNameFormat(options.FILE_MODE);
    name = ReplaceAll(name, "%TASKNAME%", CleanFileName(taskName));
    name = ReplaceAll(name, "%HOST%", CleanFileName(server.SERVER));
    name = ReplaceAll(name, "%DATABASE%", CleanFileName(database));
    name = ReplaceAll(name, "%TABLE%", CleanFileName(table));
    name = ReplaceAll(name, "%DATE%", FileNameDate(runTime));
    name = ReplaceAll(name, "%TIME%", FileNameTime(runTime));
    return BackupFolder(options) + subFolder + name + extension;
}

SBackupHistoryInfo MakeBackupHistoryInfo(const platform::DateTime& runTime,
                                         std::vector<std::string>& fileList, const SBackupOptions& options,
                                         const std::string& subFolder) {
    SBackupHistoryInfo entry;
    entry.BACKUP_YEAR = runTime.Year();
    entry.BACKUP_MONTH = runTime.Month();
    entry.BACKUP_DAY = runTime.Day();
    entry.BACKUP_HOUR = runTime.Hour();
    entry.BACKUP_MINUTE = runTime.Minute();
    entry.BACKUP_SECOND = runTime.Second();
    entry.BACKUP_FILES = std::move(fileList);
    fileList.clear();
    entry.SUM_BACKUP_FILES = static_cast<std::int32_t>(entry.BACKUP_FILES.size());
    entry.BACKUP_TYPE = options.BACKUP_TYPE;
    entry.FILE_TYPE = options.FILE_TYPE;
    entry.IS_REMOVED = 0;
    if (!subFolder.empty())
        entry.SUB_DIRECTORY = BackupFolder(options) + subFolder.substr(0, subFolder.size() - 1);
    return entry;
}
