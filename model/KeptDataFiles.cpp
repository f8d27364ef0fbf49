#include "model/KeptDataFiles.h"

#include "model/DataFileFrame.h"
#include "model/DataFolder.h"
#include "model/TaskCodes.h"
#include "model/UnwrittenDataFolder.h"
#include "platform/ExclusiveFile.h"
#include "platform/FolderBelow.h"
#include "platform/NewEntryModes.h"

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes bytes to backup, which must not exist yet; a copy that fails is removed.
bool WriteNewCopy(const std::string& backup, const std::string& bytes) {
    if (IsInUnwrittenDataFolder(backup))
        return false;
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(backup, name));
    // With the file mode of its folder: the group's in a folder shared with a group, as the file it
    // keeps is.
    struct stat folderInfo {};
    platform::ExclusiveFile file;
    if (!folder.IsOpen() || ::fstat(folder.Fd(), &folderInfo) != 0 ||
        !file.OpenIn(folder.Fd(), name, platform::ExclusiveFile::Mode::CreateNew, 0600))
        return false;
    // Set after the umask had its say.
    if (file.SetPermissions(platform::NewEntryModesFor(folderInfo.st_mode).file) && file.Write(bytes) &&
        file.Sync() && file.CloseChecked())
        return true;
    file.Close();
    ::unlinkat(folder.Fd(), name.c_str(), 0);
    return false;
}

std::mutex g_UnreadFilesLock;
std::set<std::string> g_UnreadFiles; // guarded by g_UnreadFilesLock

std::string PathKey(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

void LogUnreadTaskFile(CTaskItem& task, const std::string& subFolder, const std::string& name,
                       const char* kind) {
    const std::string path = DataFilePath(subFolder, name);
    if (!path.empty() && IsUnreadDataFile(path))
        task.AddLog(LogType::Warning,
                    std::string("Failed to read the ") + kind + " file " + subFolder + "/" +
                        BareFileName(name) +
                        "! It is kept as a .bak copy beside it before it is written again.");
}

} // namespace

std::string CopyNameBeside(const std::string& path, const std::string& bytes) {
    // A ".bak" with other bytes is an earlier original (say, of a version run again after an
    // upgrade): it stays, and this one is kept beside it under the next free number.
    for (int number = 1;; ++number) {
        std::string backup = path + ".bak";
        if (number > 1) {
            backup += '.';
            backup += std::to_string(number);
        }
        std::error_code error;
        const auto type = std::filesystem::symlink_status(backup, error).type();
        std::string earlier;
        if (type == std::filesystem::file_type::not_found ||
            (type == std::filesystem::file_type::regular && ReadDataFileBytes(backup, earlier) &&
             earlier == bytes))
            return backup;
    }
}

bool KeepCopyBeside(const std::string& path, const std::string& bytes, std::string* keptAs) {
    const std::string backup = CopyNameBeside(path, bytes);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(backup, error)) &&
        !WriteNewCopy(backup, bytes))
        return false;
    if (keptAs)
        *keptAs = backup;
    return true;
}

void NoteDataFileLoad(const std::string& path, bool read) {
    std::lock_guard lock(g_UnreadFilesLock);
    std::error_code ec;
    if (read)
        g_UnreadFiles.erase(PathKey(path));
    else if (std::filesystem::exists(path, ec) || ec)
        g_UnreadFiles.insert(PathKey(path));
}

bool IsUnreadDataFile(const std::string& path) {
    std::lock_guard lock(g_UnreadFilesLock);
    return g_UnreadFiles.contains(PathKey(path));
}

bool KeepUnreadFileAside(const std::string& path, std::string* keptAs) {
    std::lock_guard lock(g_UnreadFilesLock);
    const auto noted = g_UnreadFiles.find(PathKey(path));
    if (noted == g_UnreadFiles.end())
        return true;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec)
        return false;
    std::string bytes;
    if (exists && !(ReadDataFileBytes(path, bytes) && KeepCopyBeside(path, bytes, keptAs)))
        return false;
    g_UnreadFiles.erase(noted);
    return true;
}

SUnreadFileKept KeepUnreadFileAsideNow(const std::string& path) {
    SUnreadFileKept kept;
    kept.unread = IsUnreadDataFile(path);
    if (kept.unread && !KeepUnreadFileAside(path, &kept.keptAs))
        kept.keptAs.clear();
    return kept;
}

bool KeepOlderFileAside(const std::string& path, const KeptForm& keptForm) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return !error;
    std::uint32_t signature = 0;
    if (!ReadDataFileSignature(path, signature))
        return false;
    if (signature == kDataFileSignature)
        return true;
    std::string bytes;
    if (!ReadDataFileBytes(path, bytes))
        return false;
    const std::optional<std::string> kept = keptForm ? keptForm(bytes) : bytes;
    if (!kept)
        return false;
    return KeepCopyBeside(path, *kept);
}

void LogUnreadTaskHistory(CTaskItem& task) {
    LogUnreadTaskFile(task, "History", task.GetBackupHistoryFile(), "backup history");
}

void LogUnreadTaskLogList(CTaskItem& task) {
    LogUnreadTaskFile(task, "Logs", task.GetLogListFile(), "log list");
}
