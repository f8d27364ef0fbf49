#include "model/KeptDataFiles.h"

#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "model/DataFolderUse.h"
#include "model/TaskCodes.h"
#include "platform/ExclusiveFile.h"
#include "platform/FolderBelow.h"
#include "platform/NewEntryModes.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes bytes to backup, which must not exist yet; a copy that fails is removed.
bool WriteNewCopy(const std::string& backup, const std::string& bytes) {
    if (IsLeftUnwritten(backup))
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

// The kept name of a number: ".bak" for 1, ".bak.<number>" after it.
std::string KeptSuffix(int number) {
    return number > 1 ? ".bak." + std::to_string(number) : ".bak";
}

// The most kept names a move tries: a folder that holds all of them already (a member may make
// any number) refuses the move rather than have every save search them all.
constexpr int kMostKeptNames = 999;

// Gives the file at `name` the kept name too, never over anything that has it: renamed, or, on a
// file system without rename without replacing, hard-linked, and the save's own rename then takes
// the name over (as it takes over whatever stands at the name by then, as every save does). errno
// EEXIST when the kept name is taken.
bool KeepUnderName(int folder, const std::string& name, const std::string& kept) {
    if (::renameat2(folder, name.c_str(), folder, kept.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    return (errno == EINVAL || errno == ENOSYS) &&
           ::linkat(folder, name.c_str(), folder, kept.c_str(), 0) == 0;
}

// Renames the regular file at path, in its folder and never through a link, to the first of its
// kept names that is free (a name that is taken, by whatever, is passed over), when it is the file
// judged (FileIdentity.h) and no other holder has it open. True when there is no file or it was
// moved; keptAs then receives the name it has now (empty when there was none).
bool MoveFileAside(const std::string& path, const std::optional<platform::FileIdentity>& judged,
                   std::string* keptAs) {
    if (IsLeftUnwritten(path))
        return false;
    std::string name;
    const platform::FolderHandle folder(OpenDataFileFolder(path, name));
    if (!folder.IsOpen())
        return false;
    // Held as a reader holds it while it is moved, so no other holder has it meanwhile (a file
    // whose mode refuses this account has no bytes to hold for it).
    platform::ExclusiveFile held;
    std::optional<platform::FileIdentity> identity;
    if (!OpenDataFileIn(folder.Fd(), name, held, identity) && !identity)
        return errno == ENOENT;
    if (!judged || identity != judged)
        return false;
    for (int number = 1; number <= kMostKeptNames; ++number) {
        const std::string kept = name + KeptSuffix(number);
        if (KeepUnderName(folder.Fd(), name, kept)) {
            ::fsync(folder.Fd());
            if (keptAs)
                *keptAs = path + KeptSuffix(number);
            return true;
        }
        if (errno == ENOENT) // someone else took it from the name meanwhile: nothing left to keep
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

std::mutex g_UnreadFilesLock;
// Each noted path with the identity of the file its load found wanting (none when it opened none).
std::map<std::string, std::optional<platform::FileIdentity>> g_UnreadFiles; // guarded by g_UnreadFilesLock

std::string PathKey(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

void LogUnreadTaskFile(CTaskItem& task, const std::string& subFolder, const std::string& name,
                       const char* kind) {
    const std::string path = DataFilePath(subFolder, name);
    if (path.empty())
        return;
    std::optional<platform::FileIdentity> judged;
    {
        std::lock_guard lock(g_UnreadFilesLock);
        const auto noted = g_UnreadFiles.find(PathKey(path));
        if (noted == g_UnreadFiles.end())
            return;
        judged = noted->second;
    }
    // A file that could not be opened (another program had it, or it is no regular file) was not
    // judged, and is not moved.
    const char* const fate =
        judged ? "! It is moved aside as a .bak file beside it before it is written again."
               : "! It could not be opened (another program may have it open, or it is no "
                 "regular file): it is left as it is, and not written until it can be read.";
    task.AddLog(LogType::Warning, std::string("Failed to read the ") + kind + " file " + subFolder + "/" +
                                      BareFileName(name) + fate);
}

// KeepUnreadFileAside's work, with keep keeping the original of a file that exists (given the
// identity its load noted).
bool KeepNotedFileAside(const std::string& path,
                        const std::function<bool(const std::optional<platform::FileIdentity>&)>& keep) {
    std::lock_guard lock(g_UnreadFilesLock);
    const auto noted = g_UnreadFiles.find(PathKey(path));
    if (noted == g_UnreadFiles.end())
        return true;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec || (exists && !keep(noted->second)))
        return false;
    g_UnreadFiles.erase(noted);
    return true;
}

} // namespace

std::string CopyNameBeside(const std::string& path, const std::string& bytes) {
    // A ".bak" with other bytes is an earlier original (say, of a version run again after an
    // upgrade): it stays, and this one is kept beside it under the next free number.
    for (int number = 1;; ++number) {
        const std::string backup = path + KeptSuffix(number);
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

void NoteDataFileLoad(const std::string& path, bool read,
                      const std::optional<platform::FileIdentity>& opened) {
    std::lock_guard lock(g_UnreadFilesLock);
    std::error_code ec;
    if (read)
        g_UnreadFiles.erase(PathKey(path));
    else if (std::filesystem::exists(path, ec) || ec)
        g_UnreadFiles.insert_or_assign(PathKey(path), opened);
}

bool IsUnreadDataFile(const std::string& path) {
    std::lock_guard lock(g_UnreadFilesLock);
    return g_UnreadFiles.contains(PathKey(path));
}

bool KeepUnreadFileAside(const std::string& path, std::string* keptAs) {
    return KeepNotedFileAside(path, [&](const std::optional<platform::FileIdentity>&) {
        std::string bytes;
        return ReadDataFileBytes(path, bytes) && KeepCopyBeside(path, bytes, keptAs);
    });
}

bool MoveUnreadFileAside(const std::string& path, std::string* keptAs) {
    return KeepNotedFileAside(path, [&](const std::optional<platform::FileIdentity>& judged) {
        return MoveFileAside(path, judged, keptAs);
    });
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
    LogUnreadTaskFile(task, kHistorySubFolder, task.GetBackupHistoryFile(), "backup history");
}

void LogUnreadTaskLogList(CTaskItem& task) {
    LogUnreadTaskFile(task, kLogsSubFolder, task.GetLogListFile(), "log list");
}
