#include "engine/backup/CompressBackupFiles.h"

#include "engine/CleanFileName.h"
#include "engine/RunStopLines.h"
#include "engine/backup/BackupFileNames.h"
#include "engine/backup/GzipFile.h"
#include "engine/backup/WriteOrderTimes.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "mysql/TextUtil.h"
#include "platform/FitFileName.h"
#include "platform/FolderBelow.h"
#include "platform/FormatText.h"
#include "platform/RemoveRegularFile.h"
#include "platform/SevenZip.h"
#include "platform/SystemReason.h"

namespace {

std::string ArchiveType(const SBackupOptions& options) {
    return options.COMPRESSION_FORMAT == ArchiveFormat::Zip ? "zip" : "7z";
}

platform::SevenZip Archiver() {
    return platform::SevenZip(platform::SevenZip::Locate(g_strProgramFolder));
}

// "1 SQL backup file", "3 SQL backup files".
std::string SqlBackupFiles(std::size_t fileCount) {
    return fileCount == 1 ? std::string("1 SQL backup file")
                          : FormatText("%d SQL backup files", static_cast<int>(fileCount));
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    return path.substr(FolderOf(path).size());
}

// The path a failure line shows for a file of the list: by its name in the folder it is kept in.
std::string KeptPath(const std::string& path, const std::string& keptFolder) {
    return keptFolder.empty() ? path : keptFolder + NameOf(path);
}

// " (why the archiver failed)", to end a failure line with; the archiver names the files by the
// folder's descriptor, shown here as the folder of the file.
std::string ArchiverReason(const platform::SevenZip::Result& result, int folder, const std::string& file) {
    const std::string reason =
        ReplaceAll(result.Reason(), platform::DescriptorPath(folder) + "/", FolderOf(file));
    return reason.empty() ? reason : " (" + reason + ")";
}

void LogCompressing(CTaskItem& task, std::size_t fileCount) {
    task.AddLog(LogType::Information, "Compressing " + SqlBackupFiles(fileCount) + "...");
}

void LogCompressed(CTaskItem& task, std::size_t fileCount) {
    task.AddLog(LogType::Information, "Successfully compressed " + SqlBackupFiles(fileCount) + ".");
}

// How one file's compression went: the compressed file's path, or empty with the failure line.
struct SFileCompression {
    std::string compressed;
    std::string failure;
    bool stopped;
};

// Compresses the files one by one; each that compresses is replaced in the list by its compressed
// form and deleted. A failure is logged and fails the run; a stop ends the loop with "Stopped!".
template <typename Compress>
void CompressEachFile(int folder, std::vector<std::string>& fileList, CTaskItem& task, bool& failed,
                      Compress compress) {
    LogCompressing(task, fileList.size());
    std::size_t compressed = 0;
    for (std::string& file : fileList) {
        const SFileCompression result = compress(file);
        if (result.compressed.empty()) {
            failed = true;
            if (result.stopped) {
                task.AddLog(LogType::Warning, kStepStoppedLine);
                return;
            }
            task.AddLog(LogType::Error, result.failure);
            continue;
        }
        RemoveRegularFileAt(folder, NameOf(file));
        file = result.compressed;
        ++compressed;
    }
    LogCompressed(task, compressed);
}

} // namespace

void GzipBackupFiles(int folder, std::vector<std::string>& fileList, CTaskItem& task,
                     const SBackupOptions& options, bool& failed, const platform::StopCheck& stop,
                     const std::string& keptFolder) {
    CompressEachFile(folder, fileList, task, failed, [&](const std::string& file) {
        SFileCompression result{file, "", false};
        int systemError = 0;
        const int code = GzipFile(folder, result.compressed, options.COMPRESSION_LEVEL, stop, &systemError);
        if (code != kGzipDone) {
            result.compressed.clear();
            result.failure = FormatText("Failed to compress the SQL file! Error No: %d, File: %s", code,
                                        KeptPath(file, keptFolder).c_str()) +
                             SystemReason(systemError);
            result.stopped = code == kGzipStopped;
        }
        return result;
    });
}

void ZipEachBackupFile(int folder, std::vector<std::string>& fileList, CTaskItem& task,
                       const SBackupOptions& options, bool& failed, const platform::StopCheck& stop,
                       const std::string& keptFolder) {
    const platform::SevenZip archiver = Archiver();
    const std::string type = ArchiveType(options);
    CompressEachFile(folder, fileList, task, failed, [&](const std::string& file) {
        SFileCompression result{file + "." + type, "", false};
        const auto packed = archiver.Pack(platform::DescriptorPath(folder, NameOf(result.compressed)), type,
                                          {platform::DescriptorPath(folder, NameOf(file))},
                                          options.ZIP_PASSWORD, options.COMPRESSION_LEVEL, stop);
        if (!packed.Ok()) {
            result.compressed.clear();
            const std::string kept = KeptPath(file, keptFolder);
            result.failure = FormatText("Failed to compress the SQL file! File: %s", kept.c_str()) +
                             ArchiverReason(packed, folder, kept);
            result.stopped = packed.status == platform::SevenZip::Status::Stopped;
        }
        return result;
    });
}

void ZipBackupFilesToArchive(int folder, std::vector<std::string>& fileList, CTaskItem& task,
                             const SBackupOptions& options, const platform::DateTime& runTime, bool& failed,
                             const platform::StopCheck& stop, const std::string& keptFolder) {
    LogCompressing(task, fileList.size());
    if (fileList.empty())
        return;
    const std::string type = ArchiveType(options);
    // Room is kept for the number the archive takes when another task's has its name, so that the
    // number never cuts into the time.
    const std::string name = platform::FitFileName(
        CleanFileName(task.GetTaskName()),
        FormatText("_%04d%02d%02d_%02d%02d%02d.%s", runTime.Year(), runTime.Month(), runTime.Day(),
                   runTime.Hour(), runTime.Minute(), runTime.Second(), type.c_str()),
        platform::kMaxFileNameBytes - kClaimNumberRoom);
    const std::string archive = FolderOf(fileList.front()) + name;
    std::vector<std::string> names, inputs;
    for (const std::string& file : fileList) {
        names.push_back(NameOf(file));
        inputs.push_back(platform::DescriptorPath(folder, names.back()));
    }
    // The archive lists its files by name; their times keep the order they replay in.
    if (!KeepWriteOrderInTimes(folder, names))
        task.AddLog(LogType::Warning,
                    "The times of the SQL backup files could not be set in the order they "
                    "were written: a restore of the archive may replay them in another order");
    const auto packed = Archiver().Pack(platform::DescriptorPath(folder, name), type, inputs,
                                        options.ZIP_PASSWORD, options.COMPRESSION_LEVEL, stop);
    if (!packed.Ok()) {
        if (packed.status == platform::SevenZip::Status::Stopped)
            task.AddLog(LogType::Warning, kStepStoppedLine);
        else
            task.AddLog(LogType::Error, "Failed to compress the SQL files to a single ZIP archive!" +
                                            ArchiverReason(packed, folder, KeptPath(archive, keptFolder)));
        failed = true;
        return;
    }
    for (const std::string& file : fileList)
        RemoveRegularFileAt(folder, NameOf(file));
    fileList = {archive};
    task.AddLog(LogType::Information, "Successfully compressed the SQL backup files.");
}
