#include "cli/RunDataFolder.h"

#include "engine/RefusedLinks.h"
#include "model/AppFolders.h"
#include "model/DataFileNames.h"
#include "model/DataFolder.h"
#include "platform/AtomicFile.h"
#include "platform/DropRights.h"
#include "platform/FolderBelow.h"
#include "platform/TrustedPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

std::string DefaultRunDataFolder() {
    return GetUserAppDataFolder() + "dorvane-run/";
}

std::string ForeignFolderProblem(const std::string& path, const struct stat& info,
                                 const platform::FolderWriters& writers, uid_t user) {
    if (S_ISLNK(info.st_mode))
        return path + " is a link; the data folder is never reached through one";
    if (!S_ISDIR(info.st_mode))
        return path + " is not a folder";
    if (writers.owner != user || !writers.OwnerAlone())
        return path + " " + platform::FolderWritersWords(writers);
    return "";
}

namespace {

// Why the entry at path cannot be the run's own, as ForeignFolderProblem says, looked at without
// following a link; or why it cannot be looked at.
std::string EntryProblem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    platform::FolderWriters writers;
    const bool looked = fd >= 0 && ::fstat(fd, &info) == 0 &&
                        (!S_ISDIR(info.st_mode) || platform::ReadFolderWriters(fd, writers));
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!looked)
        return path + ": " + std::strerror(error);
    return ForeignFolderProblem(path, info, writers, ::geteuid());
}

// The folder (without its ending '/') and its sub-folders (model/DataFileNames.h), in the order made.
std::vector<std::string> RunDataFolderEntries(const std::string& path) {
    std::vector<std::string> entries{path};
    for (const char* sub : kDataFolderSubFolders)
        entries.push_back(path + "/" + sub);
    return entries;
}

} // namespace

std::string PrepareRunDataFolder(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // Every file of the run is opened by its path below the data folder: no level on the way may be
    // one that another account could move or replace by a link of theirs (the absolute path is
    // walked, the current folder's levels included).
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    if (std::string problem = MovableLevelProblem(std::filesystem::path(absolute).parent_path().string());
        !problem.empty())
        return problem;
    // The walk makes the data folder only where it would not be refused; made here, it is this
    // account's alone.
    struct stat before {};
    const bool missing = ::lstat(absolute.c_str(), &before) != 0 && errno == ENOENT;
    if (std::string problem = MovableLevelProblem(absolute); !problem.empty())
        return problem;
    if (missing)
        ::chmod(absolute.c_str(), 0700);
    for (const std::string& entry : RunDataFolderEntries(path)) {
        platform::CreateFolder(entry, 0700);
        if (std::string problem = EntryProblem(entry); !problem.empty())
            return problem;
    }
    return "";
}

std::string RunDataFileProblem(const std::string& historyFile, const std::string& logListFile) {
    for (const std::string& path :
         {DataFilePath(kHistorySubFolder, historyFile), DataFilePath(kLogsSubFolder, logListFile)})
        if (std::string problem = path.empty() ? "" : DataFileProblem(path); !problem.empty())
            return problem + "; it is not used";
    return "";
}
