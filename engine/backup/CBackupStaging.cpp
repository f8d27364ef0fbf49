#include "engine/backup/CBackupStaging.h"

#include "engine/StagingFolderNames.h"
#include "platform/AtomicFile.h"
#include "platform/FormatText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

// The folder part of a path, ending in '/' ("" for a bare name).
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    return path.substr(FolderOf(path).size());
}

bool IsDevice(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

bool CBackupStaging::Blocked(const std::string& finalPath) const {
    return Exists(finalPath) && !m_mayReplace(finalPath);
}

bool CBackupStaging::Open(CDumpFile& file, const std::string& finalPath) {
    if (IsDevice(finalPath) && m_mayReplace(finalPath))
        return file.Open(finalPath);
    const std::string target = FolderOf(finalPath);
    if (m_folder.Folder().empty()) {
        // Absolute, so that an archiver stores the bare file names.
        std::error_code error;
        const std::filesystem::path parent = std::filesystem::absolute(target.empty() ? "." : target, error);
        if (error || !m_folder.Create({parent.string()}, kBackupStagingPrefix))
            return false;
        m_target = target;
    } else if (target != m_target) {
        errno = EXDEV;
        return false;
    }
    return file.Create(m_folder.Folder() + NameOf(finalPath));
}

bool CBackupStaging::Publish(const std::string& path, std::string& finalPath, std::string& failure) const {
    if (m_folder.Folder().empty() || FolderOf(path) != m_folder.Folder()) {
        finalPath = path;
        return true;
    }
    finalPath = m_target + NameOf(path);
    if (platform::MoveIntoPlace(path, finalPath, m_mayReplace(finalPath)))
        return true;
    failure = errno == EEXIST ? ExistsLine(finalPath)
                              : FormatText("Failed to put the backup file in place! - %s (%s)",
                                           finalPath.c_str(), std::strerror(errno));
    return false;
}

std::string CBackupStaging::ExistsLine(const std::string& finalPath) {
    return "The backup file already exists! - " + finalPath;
}
