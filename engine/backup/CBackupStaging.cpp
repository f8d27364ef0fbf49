/*
 * Keeps a run's backup files in a private folder until they are whole, then moves each to its
 * final name by descriptor. Open reaches the final folder on the first call and stores its
 * descriptor and folder text, and the private folder is made inside it on the first staged file.
 * NameAsPublished can rename a staged file before compression to the name Publish would then
 * choose, and records in m_intended the name it was made for, which IntendedPath reads back.
 * Publish tries the plain name and then numbered names, and replaces a taken name only when the
 * rule allows it.
 */
#include "engine/backup/CBackupStaging.h"

#include "engine/StagingFolderNames.h"
#include "engine/backup/BackupFileNames.h"
#include "platform/AtomicFile.h"
#include "platform/FormatText.h"
#include "platform/RemoveRegularFile.h"
#include "platform/TrustedPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The folder part of a path, ending in '/' ("" for a bare name).
std::string FolderOf(const std::string& path) {
    // Splits at the last slash: "a/b/c.sql" has it at index 3 and gives "a/b/", while "c.sql"
    // gives "".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    return path.substr(FolderOf(path).size());
}

} // namespace

bool CBackupStaging::Open(CDumpFile& file, const std::string& finalPath) {
    const std::string target = FolderOf(finalPath);
    const std::string name = NameOf(finalPath);
    // The first Open fixes the final folder. A later path in another folder fails with EXDEV
    // because the private folder and every move belong to that one folder.
    if (!m_targetFolder) {
        const int folder = platform::OpenTrustedFolder(target.empty() ? "." : target, m_refusedLink);
        if (folder < 0)
            return false;
        m_targetFolder = std::make_unique<platform::FolderHandle>(folder);
        m_target = target;
    } else if (target != m_target) {
        errno = EXDEV;
        return false;
    }
    const int targetFolder = m_targetFolder->Fd();
    struct stat info {};
    // The no-follow lookup means a link is never taken for a device. A character device that the
    // rule lets go is written in place and never staged, while anything else goes through the
    // private folder.
    if (::fstatat(targetFolder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISCHR(info.st_mode) &&
        m_mayReplace(finalPath))
        return file.OpenDeviceIn(targetFolder, name, finalPath);
    // The private folder is created only when the first staged file needs it. The staged path is
    // its folder text plus the name, which is what IsStaged compares against.
    if (m_folder.Fd() < 0 && !m_folder.CreateIn(targetFolder, target, kBackupStagingPrefix))
        return false;
    return file.CreateIn(m_folder.Fd(), name, m_folder.Folder() + name);
}

bool CBackupStaging::IsStaged(const std::string& path) const {
    // A device opened in place keeps its final folder text, so it never counts as staged.
    return m_folder.Fd() >= 0 && FolderOf(path) == m_folder.Folder();
}

void CBackupStaging::Discard(const std::string& path) const {
    if (IsStaged(path))
        RemoveRegularFileAt(m_folder.Fd(), NameOf(path));
}

std::string CBackupStaging::IntendedPath(const std::string& path) const {
    if (!IsStaged(path))
        return path;
    const auto renamed = m_intended.find(NameOf(path));
    return m_target + (renamed == m_intended.end() ? NameOf(path) : renamed->second);
}

bool CBackupStaging::MayTake(const std::string& name) const {
    struct stat info {};
    // A name that no entry has is free, any other lookup failure counts as taken, and an existing
    // entry is free only if the rule allows replacing it.
    if (::fstatat(m_targetFolder->Fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return m_mayReplace(m_target + name);
}

bool CBackupStaging::NameAsPublished(std::string& path, const std::string& ending) {
    if (!IsStaged(path))
        return true;
    const std::string name = NameOf(path);
    // With ending ".7z" and "x.sql", this tries "x.sql.7z" first and then
    // NumberedBackupFileName("x.sql.7z", n). A candidate that does not keep the ending is skipped,
    // and the ending is stripped to get the staged name.
    for (int number = 1; number <= kMostClaimNumbers; ++number) {
        const std::string published =
            number == 1 ? name + ending : NumberedBackupFileName(name + ending, number);
        if (!published.ends_with(ending) || !MayTake(published))
            continue;
        const std::string renamed = published.substr(0, published.size() - ending.size());
        // The plain name is free, so the file keeps its name and nothing is recorded.
        if (renamed == name)
            return true;
        if (!platform::MoveIntoPlaceAt(m_folder.Fd(), name, m_folder.Fd(), renamed, false))
            return false;
        // After repeated renames the map still points to the first intended name. The name is
        // stored both bare and with the ending, because the compressed file carries the ending.
        const auto earlier = m_intended.find(name);
        const std::string intended = earlier == m_intended.end() ? name : earlier->second;
        m_intended[renamed] = intended;
        m_intended[renamed + ending] = intended + ending;
        path = m_folder.Folder() + renamed;
        return true;
    }
    return true; // every name is taken: Publish says so
}

bool CBackupStaging::Publish(const std::string& path, std::string& finalPath, std::string& failure) const {
    if (!IsStaged(path)) {
        finalPath = path;
        return true;
    }
    const std::string name = NameOf(path);
    for (int number = 1; number <= kMostClaimNumbers; ++number) {
        const std::string claimed = number == 1 ? name : NumberedBackupFileName(name, number);
        finalPath = m_target + claimed;
        // Moves without replacing, so a name that appears meanwhile fails with EEXIST instead of
        // being overwritten.
        if (platform::MoveIntoPlaceAt(m_folder.Fd(), name, m_targetFolder->Fd(), claimed, false))
            return true;
        if (errno != EEXIST)
            break;
        // The rule is asked only about a name that is taken.
        if (m_mayReplace(finalPath)) {
            // Replaces only the taken name that the rule approved. If that move fails, the loop
            // stops and errno explains why.
            if (platform::MoveIntoPlaceAt(m_folder.Fd(), name, m_targetFolder->Fd(), claimed, true))
                return true;
            break;
        }
    }
    // The log line names the plain final name even when numbered ones were tried. EEXIST here
    // means every numbered name was taken and none could be replaced.
    finalPath = m_target + name;
    failure = errno == EEXIST ? ExistsLine(finalPath)
                              : FormatText("Failed to put the backup file in place! - %s (%s)",
                                           finalPath.c_str(), std::strerror(errno));
    return false;
}

std::string CBackupStaging::ExistsLine(const std::string& finalPath) {
    return "The backup file already exists! - " + finalPath;
}
