#include "engine/backup/BackupFileNames.h"

#include "engine/CleanFileName.h"
#include "model/DefaultBackupFileNameFormat.h"
#include "model/TaskCodes.h"
#include "mysql/TextUtil.h"
#include "platform/FitFileName.h"
#include "platform/FormatText.h"
#include "platform/TrustedPath.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FileNameDate(const platform::DateTime& t) {
    return FormatText("%d-%02d-%02d", t.Year(), t.Month(), t.Day());
}
std::string FileNameTime(const platform::DateTime& t) {
    return FormatText("%02d-%02d-%02d", t.Hour(), t.Minute(), t.Second());
}
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
std::string SubFolderName(const platform::DateTime& t) {
    return FormatText("%02d-%02d-%02d_%02d-%02d-%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                      t.Second());
}

} // namespace

std::string BackupFolder(const SBackupOptions& options) {
    std::string folder = options.DIRECTORY;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string PrepareBackupFolder(const SBackupOptions& options, const platform::DateTime& runTime,
                                std::string& subFolder) {
    if (options.NEW_SUB_DIR == 1)
        subFolder = SubFolderName(runTime) + "/";
    std::string refusedLink;
    const int folder = platform::OpenTrustedFolder(BackupFolder(options) + subFolder, refusedLink, true);
    if (folder >= 0)
        ::close(folder);
    return refusedLink;
}

std::string NumberedBackupFileName(const std::string& name, int number) {
    const auto extensionAt = [&name](std::size_t end) {
        const std::size_t dot = end == 0 ? std::string::npos : name.rfind('.', end - 1);
        return dot == std::string::npos || dot == 0 ? end : dot;
    };
    std::size_t ending = extensionAt(name.size());
    const std::string last = name.substr(ending);
    if (last == ".gz" || last == ".7z" || last == ".zip") {
        const std::size_t before = extensionAt(ending);
        const std::string dump = name.substr(before, ending - before);
        if (dump == ".sql" || dump == ".php")
            ending = before;
    }
    return platform::FitFileName(std::string_view(name).substr(0, ending),
                                 "_" + std::to_string(number) + name.substr(ending));
}

std::string BuildBackupFileName(const SBackupOptions& options, const std::string& subFolder,
                                const std::string& taskName, const SMySQLServer& server,
                                const std::string& database, const std::string& table,
                                const platform::DateTime& runTime) {
    if (options.BACKUP_TYPE == BackupType::OneFixedFile)
        return options.BACKUP_FILE;
    const std::string extension = options.FILE_TYPE == BackupFileType::Php ? ".php" : ".sql";
    std::string format = CleanFileName(options.FILE_NAME_FORMAT);
    if (format.empty())
        format = DefaultBackupFileNameFormat(options.FILE_MODE);
    const auto fill = [&](const std::string& taskValue) {
        std::string name = ReplaceAll(format, "%TASKNAME%", taskValue);
        name = ReplaceAll(name, "%HOST%", CleanFileName(server.SERVER));
        name = ReplaceAll(name, "%DATABASE%", CleanFileName(database));
        name = ReplaceAll(name, "%TABLE%", CleanFileName(table));
        name = ReplaceAll(name, "%DATE%", FileNameDate(runTime));
        return ReplaceAll(name, "%TIME%", FileNameTime(runTime));
    };
    // The task name is cut to the room the rest of the name leaves (room is kept for the ending a
    // compression adds), so the date, the time and the other values that make it unique stay.
    const std::size_t limit = platform::kMaxFileNameBytes - kCompressionEndingRoom;
    const std::size_t rest = fill("").size() + extension.size();
    const std::size_t times = CountOf(format, "%TASKNAME%");
    const std::string task = CleanFileName(taskName);
    const std::string taskValue =
        times == 0 || rest >= limit ? task : platform::FitFileName(task, "", (limit - rest) / times);
    return BackupFolder(options) + subFolder + platform::FitFileName(fill(taskValue), extension, limit);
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
