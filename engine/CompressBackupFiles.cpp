/*
 * Three ways of compressing a backup run's SQL files: each to a gzip file, each to its own 7z or
 * zip archive, or all into one archive named after the task and the run time. Each rewrites the
 * caller's list in place so it names the files that now exist, deletes an original only after its
 * compressed copy is made, and sets failed without ever clearing it. A stop request ends the work
 * at once and leaves the later files as they were.
 */
#include "engine/CompressBackupFiles.h"

#include "engine/GzipFile.h"
#include "model/Globals.h"
#include "platform/CleanFileName.h"
#include "platform/FormatText.h"
#include "platform/RemoveRegularFile.h"
#include "platform/SevenZip.h"

namespace {

enum : std::uint8_t { kLogInfo = 0, kLogError = 2 };

std::string ArchiveType(const SBackupOptions& options) {
    // Any format other than 2 gives 7z.
    return options.COMPRESSION_FORMAT == 2 ? "zip" : "7z";
}

platform::SevenZip Archiver() {
    return platform::SevenZip(platform::SevenZip::Locate(g_strProgramFolder));
}

void LogCount(CTaskItem& task, const char* format, std::size_t count) {
    task.AddLog(kLogInfo, FormatText(format, static_cast<int>(count)));
}

} // namespace

void GzipBackupFiles(std::vector<std::string>& fileList, CTaskItem& task, const SBackupOptions& options,
                     const SIniSettings& settings, bool& failed, const platform::StopCheck& stop) {
    LogCount(task, "Compressing %d SQL backup files...", fileList.size());
    std::size_t compressed = 0;
    for (std::string& file : fileList) {
        std::string path = file;
        // Works on a copy of the name, which GzipFile may turn into the compressed file's path;
        // the list entry takes it only on success.
        const int code = GzipFile(path, options.COMPRESSION_LEVEL, settings.nGzipBufferKB, stop);
        if (code != kGzipDone) {
            task.AddLog(kLogError, FormatText("Failed to compress the SQL file! Error No: %d, File: %s", code,
                                              file.c_str()));
            failed = true;
            // A failed file stays in the list uncompressed and the rest are still tried; a stop
            // leaves the remaining files untouched and skips the final count.
            if (code == kGzipStopped)
                return;
            continue;
        }
        RemoveRegularFile(file);
        file = path;
        ++compressed;
    }
    LogCount(task, "Successfully compressed %d SQL backup files.", compressed);
}

void ZipEachBackupFile(std::vector<std::string>& fileList, CTaskItem& task, const SBackupOptions& options,
                       bool& failed, const platform::StopCheck& stop) {
    LogCount(task, "Compressing %d SQL backup files...", fileList.size());
    const platform::SevenZip archiver = Archiver();
    const std::string type = ArchiveType(options);
    std::size_t compressed = 0;
    for (std::string& file : fileList) {
        // The archive sits beside its file: "db.sql" with zip gives "db.sql.zip".
        const std::string archive = file + "." + type;
        const auto result = archiver.Pack(archive, type, {file}, options.ZIP_PASSWORD, stop);
        if (!result.Ok()) {
            task.AddLog(kLogError, FormatText("Failed to compress the SQL file! File: %s", file.c_str()));
            failed = true;
            if (result.status == platform::SevenZip::Status::Stopped)
                return;
            continue;
        }
        RemoveRegularFile(file);
        file = archive;
        ++compressed;
    }
    LogCount(task, "Successfully compressed %d SQL backup files.", compressed);
}

void ZipBackupFilesToArchive(std::vector<std::string>& fileList, CTaskItem& task,
                             const SBackupOptions& options, const platform::DateTime& runTime, bool& failed,
                             const platform::StopCheck& stop) {
    LogCount(task, "Compressing %d SQL backup files...", fileList.size());
    if (fileList.empty())
        return;
    const std::string& first = fileList.front();
    const std::size_t slash = first.rfind('/');
    // All files go into one archive in the folder of the first file; without a slash the archive
    // name has no folder part.
    const std::string folder = slash == std::string::npos ? "" : first.substr(0, slash + 1);
    const std::string type = ArchiveType(options);
    // The name joins the cleaned task name with the run's year, month, day, hour, minute and
    // second, zero-padded, so archives of one task sort by time.
    const std::string archive =
        FormatText("%s%s_%04d%02d%02d_%02d%02d%02d.%s", folder.c_str(),
                   platform::CleanFileName(task.GetTaskName()).c_str(), runTime.Year(), runTime.Month(),
                   runTime.Day(), runTime.Hour(), runTime.Minute(), runTime.Second(), type.c_str());
    if (!Archiver().Pack(archive, type, fileList, options.ZIP_PASSWORD, stop).Ok()) {
        task.AddLog(kLogError, "Failed to compress the SQL files to a single ZIP archive!");
        failed = true;
        return;
    }
    // Originals are deleted only once the whole archive is packed; on failure they all stay and
    // the list is unchanged.
    for (const std::string& file : fileList)
        RemoveRegularFile(file);
    fileList = {archive};
    task.AddLog(kLogInfo, "Successfully compressed the SQL backup files.");
}
