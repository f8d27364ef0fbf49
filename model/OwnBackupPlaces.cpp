/*
 * Maps a path listed in a backup history onto the task's own folders and opens it there.
 * FindOwnPlace splits the normalized path into names below DIRECTORY (up to two deep) or below the
 * folder of BACKUP_FILE (one deep). OpenHoldingFolder starts from a trusted open of that own
 * folder and walks every name but the last with openat. OpenOwnBackupFile then opens the last name
 * inside the folder it reaches. Each step gives -1 on failure and closes the descriptors it no
 * longer needs.
 */
#include "model/OwnBackupPlaces.h"

#include "platform/FolderBelow.h"
#include "platform/TrustedPath.h"

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder whose files a task owns, and how deep: depth names below it at most for a file.
struct SOwnFolder {
    fs::path path;
    std::size_t depth;
};

// A folder's path without a separator at its end ("." for the current folder).
fs::path FolderPath(fs::path folder) {
    // lexically_normal keeps a trailing separator, as in "/b/", which leaves no filename; taking
    // the parent gives "/b", so lexically_relative below sees no empty last name.
    folder = folder.lexically_normal();
    if (!folder.has_filename() && folder != folder.root_path())
        folder = folder.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::vector<SOwnFolder> OwnFolders(const SBackupOptions& options) {
    std::vector<SOwnFolder> folders;
    if (!options.DIRECTORY.empty())
        folders.push_back({FolderPath(options.DIRECTORY), 2});
    if (!options.BACKUP_FILE.empty())
        folders.push_back({FolderPath(fs::path(options.BACKUP_FILE).parent_path()), 1});
    return folders;
}

} // namespace

bool FindOwnPlace(const std::string& path, const SBackupOptions& options, bool subFolder, SOwnPlace& place) {
    const fs::path listed = fs::path(path).lexically_normal();
    for (const SOwnFolder& folder : OwnFolders(options)) {
        std::vector<std::string> names;
        for (const fs::path& name : listed.lexically_relative(folder.path))
            names.push_back(name.string());
        // Example: with DIRECTORY "/b/", the path "/b/run1/x.sql" gives {"run1", "x.sql"}, and 2 ≤
        // 2 takes it; "/b/run1" as a sub-folder gives 1 + 1 ≤ 2. A path outside starts with ".."
        // and a path equal to the folder gives ".", so both are refused; an empty result also
        // refuses.
        const bool inside = !names.empty() && names.size() + (subFolder ? 1 : 0) <= folder.depth &&
                            std::none_of(names.begin(), names.end(), [](const std::string& name) {
                                return name.empty() || name == "." || name == "..";
                            });
        if (inside) {
            place = SOwnPlace{folder.path.string(), std::move(names)};
            return true;
        }
    }
    return false;
}

int OpenHoldingFolder(const SOwnPlace& place) {
    std::string refusedLink;
    int fd = platform::OpenTrustedFolder(place.folder, refusedLink);
    // Every name but the last must be a folder opened with O_NOFOLLOW, so a link on the way fails;
    // the parent descriptor is closed whether or not this open succeeds.
    for (std::size_t i = 0; fd >= 0 && i + 1 < place.names.size(); ++i) {
        const int sub = ::openat(fd, place.names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = sub;
    }
    return fd;
}

int OpenOwnBackupFile(const std::string& path, const SBackupOptions& options) {
    SOwnPlace place;
    if (!FindOwnPlace(path, options, false, place))
        return -1;
    const int folder = OpenHoldingFolder(place);
    if (folder < 0)
        return -1;
    const int fd = platform::OpenRegularFileAt(folder, place.names.back(), O_RDONLY);
    ::close(folder);
    return fd;
}
