#include "platform/TrustedPath.h"

#include "platform/FolderBelow.h"
#include "platform/FolderWriters.h"
#include "platform/NewEntryModes.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;
// How often a walk looks at a level again that changed while it was walked.
constexpr int kMostLooks = 40;

void CloseKeepingError(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
}

// The levels of a path in order, without the empty ones and ".".
std::deque<std::string> Levels(const std::string& path) {
    std::deque<std::string> levels;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string level = path.substr(start, end - start);
        if (!level.empty() && level != ".")
            levels.push_back(std::move(level));
        start = end + 1;
    }
    return levels;
}

// The path of a level below the one walked so far, as it is shown.
std::string Below(const std::string& walked, const std::string& level) {
    if (walked.empty())
        return level;
    return walked.back() == '/' ? walked + level : walked + "/" + level;
}

// The folder part of a path, ending in '/' ("" for a bare name).
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where the walk of a path begins: "/" for an absolute path, else the current folder.
int OpenStart(const std::string& path) {
    return ::open(!path.empty() && path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The target of the link name in the folder; false (errno set) when it cannot be read.
bool ReadLink(int folder, const std::string& name, std::string& target) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, name.c_str(), buffer, sizeof buffer);
    if (length < 0)
        return false;
    if (static_cast<std::size_t>(length) >= sizeof buffer) {
        errno = ENAMETOOLONG;
        return false;
    }
    target.assign(buffer, static_cast<std::size_t>(length));
    return true;
}

// The folder, opened for reading when the runner may read it; else the descriptor as it is.
int ReadableFolder(int folder) {
    const int readable = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0)
        return folder;
    ::close(folder);
    return readable;
}

// Whether another account may move or replace the entry (its lstat data) of the folder.
bool OthersMayMove(int folder, const struct stat& entry) {
    struct stat info {};
    if (::fstat(folder, &info) != 0)
        return true;
    if (!OthersMayWriteFolder(folder))
        return false;
    // In a sticky folder only the entry's owner and the folder's owner may move the entry.
    const uid_t runner = ::geteuid();
    const auto ours = [runner](uid_t uid) { return uid == 0 || uid == runner; };
    return (info.st_mode & S_ISVTX) == 0 || !ours(info.st_uid) || !ours(entry.st_uid);
}

// One walk of a path: the links it followed, and the link it refused. With movable given, the walk
// also refuses a level another account may move (OthersMayMove), noting its path there.
class Walk {
public:
    Walk(std::string& refusedLink, bool create, std::string* movable = nullptr)
        : m_refusedLink(refusedLink), m_create(create), m_movable(movable) {}

    // Walks the levels from the folder (a descriptor, taken and closed on the way), walked being
    // the path shown for it; the descriptor (O_PATH) of the last level, or -1 with errno.
    int Through(int folder, std::string walked, std::deque<std::string> levels) {
        while (folder >= 0 && !levels.empty()) {
            const std::string level = levels.front();
            levels.pop_front();
            if (level == "..") {
                const int above = ::openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
                CloseKeepingError(folder);
                folder = above;
                walked = Below(walked, level);
                continue;
            }
            struct stat info {};
            if (::fstatat(folder, level.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT || !m_create)
                    return Failed(folder);
                // A level the walk would refuse once made is not made: nothing is left behind in
                // a folder of another account.
                if (m_movable && OthersMayMove(folder, OwnEntry())) {
                    *m_movable = Below(walked, level);
                    errno = EPERM;
                    return Failed(folder);
                }
                if (!MakeLevel(folder, level))
                    return Failed(folder);
                if (++m_looks > kMostLooks) {
                    errno = ELOOP; // made, and gone again, over and over
                    return Failed(folder);
                }
                levels.push_front(level); // looked at again, as it is now
                continue;
            }
            if (m_movable && OthersMayMove(folder, info)) {
                *m_movable = Below(walked, level);
                errno = EPERM;
                return Failed(folder);
            }
            if (S_ISLNK(info.st_mode)) {
                std::string target;
                if (!Follow(folder, walked, level, info, levels, target))
                    return Failed(folder);
                if (!target.empty() && target[0] == '/')
                    walked = "/";
                continue;
            }
            const int next = ::openat(folder, level.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat opened {};
            if (next >= 0 && ::fstat(next, &opened) == 0 && S_ISDIR(opened.st_mode)) {
                ::close(folder);
                folder = next;
                walked = Below(walked, level);
                continue;
            }
            if (next >= 0) {
                ::close(next);
                errno = ENOTDIR;
            }
            // A level that became a link since it was looked at is looked at again, as a link.
            const int error = errno;
            if (::fstatat(folder, level.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode) &&
                ++m_looks <= kMostLooks) {
                levels.push_front(level);
                continue;
            }
            errno = error == ELOOP ? ENOTDIR : error;
            return Failed(folder);
        }
        return folder;
    }

    // Follows the link level of the folder when it may be: its target's levels come first, from
    // "/" for an absolute target. False (errno set, the refused link noted) when it may not.
    bool Follow(int& folder, const std::string& walked, const std::string& level, const struct stat& link,
                std::deque<std::string>& levels, std::string& target) {
        if (!MayFollowLink(folder, link)) {
            m_refusedLink = Below(walked, level);
            errno = ELOOP;
            return false;
        }
        if (++m_links > kMostLinks) {
            errno = ELOOP;
            return false;
        }
        if (!ReadLink(folder, level, target))
            return false;
        std::deque<std::string> targetLevels = Levels(target);
        levels.insert(levels.begin(), targetLevels.begin(), targetLevels.end());
        if (!target.empty() && target[0] == '/') {
            const int root = OpenStart(target);
            if (root < 0)
                return false;
            ::close(folder);
            folder = root;
        }
        return true;
    }

private:
    // Ends a walk that failed: closes the folder, keeping errno.
    static int Failed(int folder) {
        CloseKeepingError(folder);
        return -1;
    }

    // What a level the runner makes looks like to OthersMayMove.
    static struct stat OwnEntry() {
        struct stat entry {};
        entry.st_uid = ::geteuid();
        return entry;
    }

    // Makes the missing level in the folder, with the folder mode of the folder (never set through a
    // link put in its place since, nor on a folder someone else made meanwhile). False (errno set)
    // when it neither was made nor exists now.
    bool MakeLevel(int folder, const std::string& level) {
        struct stat above {};
        if (::fstat(folder, &above) != 0)
            return false;
        if (::mkdirat(folder, level.c_str(), 0700) != 0)
            return errno == EEXIST;
        const int made = ::openat(folder, level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        const bool set = made >= 0 && ::fstat(made, &info) == 0 && info.st_uid == ::geteuid() &&
                         ::fchmod(made, NewEntryModesFor(above.st_mode).folder) == 0;
        if (made >= 0)
            CloseKeepingError(made);
        return set;
    }

    std::string& m_refusedLink;
    bool m_create;
    std::string* m_movable;
    int m_links = 0;
    int m_looks = 0; // the levels looked at again because they changed meanwhile
};

} // namespace

bool OthersMayWriteFolder(int folder) {
    FolderWriters writers;
    return !ReadFolderWriters(folder, writers) || writers.OthersMayWrite(::geteuid());
}

int KeptWhenOwnFolder(int folder) {
    struct stat info {};
    if (folder >= 0 &&
        (::fstat(folder, &info) != 0 || info.st_uid != ::geteuid() || OthersMayWriteFolder(folder))) {
        ::close(folder);
        return -1;
    }
    return folder;
}

bool MayFollowLink(int folder, const struct stat& link) {
    const uid_t runner = ::geteuid();
    if (link.st_uid != 0 && link.st_uid != runner)
        return false;
    return !OthersMayWriteFolder(folder);
}

namespace {

int OpenWalkedFolder(const std::string& path, Walk& walk) {
    const int start = OpenStart(path);
    if (start < 0)
        return -1;
    const int folder = walk.Through(start, !path.empty() && path[0] == '/' ? "/" : "", Levels(path));
    return folder < 0 ? -1 : ReadableFolder(folder);
}

} // namespace

int OpenTrustedFolder(const std::string& path, std::string& refusedLink, bool create) {
    refusedLink.clear();
    Walk walk(refusedLink, create);
    return OpenWalkedFolder(path, walk);
}

int OpenUnmovableFolder(const std::string& path, std::string& refusedLink, std::string& movable) {
    refusedLink.clear();
    movable.clear();
    Walk walk(refusedLink, true, &movable);
    return OpenWalkedFolder(path, walk);
}

int OpenTrustedFolderOf(const std::string& path, std::string& name, std::string& refusedLink) {
    refusedLink.clear();
    const std::size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        errno = EISDIR;
        return -1;
    }
    return OpenTrustedFolder(FolderPart(path), refusedLink);
}

int OpenTrustedFile(const std::string& path, std::string& refusedLink) {
    std::string name;
    int folder = OpenTrustedFolderOf(path, name, refusedLink);
    std::string shown = path;
    Walk walk(refusedLink, false);
    while (folder >= 0) {
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode))
            break;
        // The file is a link: its target's folder is walked from the link's folder, or from "/".
        std::deque<std::string> levels;
        std::string target;
        if (!walk.Follow(folder, FolderPart(shown), name, info, levels, target)) {
            CloseKeepingError(folder);
            return -1;
        }
        shown = !target.empty() && target[0] == '/' ? target : FolderPart(shown) + target;
        name = levels.empty() ? std::string() : levels.back();
        if (name.empty() || name == "..") {
            ::close(folder);
            errno = EISDIR;
            return -1;
        }
        levels.pop_back();
        folder = walk.Through(folder, FolderPart(shown), std::move(levels));
    }
    if (folder < 0)
        return -1;
    const int file = OpenRegularFileAt(folder, name, O_RDONLY);
    if (file < 0 && errno == ELOOP)
        refusedLink = shown; // a link put in place of the file since it was looked at
    CloseKeepingError(folder);
    return file;
}

} // namespace platform
