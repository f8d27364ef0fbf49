/*
 * Makes a uniquely named private folder through its parent's descriptor and keeps it open and
 * locked until Remove or destruction. Create walks each parent with OpenTrustedFolder and passes
 * the first one that opens to CreateIn. CreateIn sweeps abandoned folders of the prefix, then
 * names a new one from the prefix, the process id and a random part. The folder descriptor, the
 * parent descriptor and the name are kept together so Remove unlinks only the folder that was
 * made.
 */
#include "platform/TemporaryFolder.h"

#include "platform/RemoveFolderAt.h"
#include "platform/TestHook.h"
#include "platform/TrustedPath.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <signal.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kRandomLength = 6; // mkdtemp's "XXXXXX"
constexpr std::string_view kRandomCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameTries = 100;

TestHook<const std::string&> g_madeHook;

std::string RandomPart() {
    static std::mutex lock;
    // Seeded once per process; the mutex serialises every caller because the generator's state is
    // shared.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kRandomCharacters.size() - 1);
    std::lock_guard guard(lock);
    std::string part;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        part += kRandomCharacters[pick(generator)];
    return part;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsRandomPart(std::string_view text) {
    return text.size() == kRandomLength &&
           text.find_first_not_of(kRandomCharacters) == std::string_view::npos;
}

// The owner's process id when the name has the form of a folder made with the prefix; else 0.
pid_t OwnerOfName(std::string_view name, const std::string& prefix) {
    if (!name.starts_with(prefix))
        return 0;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    // At most nine digits before the dash keep std::stol in range; with prefix "w-",
    // "w-1234-aB3xY9" gives owner 1234, while "w-1234-ab" fails the random-part check and gives 0.
    if (dash == std::string_view::npos || dash > 9 || !IsDigits(name.substr(0, dash)) ||
        !IsRandomPart(name.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

bool ProcessIsGone(pid_t process) {
    // Signal 0 only checks existence; EPERM means a process with that id lives under another user,
    // so only ESRCH counts as gone.
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// The folder name in the parent, opened without following a link, when it is a folder of the
// runner's own that no one else may enter; -1 otherwise.
int OpenOwnPrivateFolder(int parent, const std::string& name) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    // Clear 077 bits mean no group or other access; anything else is reported as EEXIST, so
    // CreateIn gives up instead of using it.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) == 0)
        return fd;
    ::close(fd);
    errno = EEXIST;
    return -1;
}

// Removes the folder name of the parent when it is an abandoned one of this user; true when it did.
bool RemoveWhenAbandoned(int parent, const std::string& name, pid_t owner) {
    // A folder named with this process's own id is never treated as abandoned.
    if (owner == ::getpid() || !ProcessIsGone(owner))
        return false;
    const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat info {};
    // The non-blocking lock fails while any holder still has it, so a folder still in use is left
    // in place.
    const bool removed = ::fstat(folder, &info) == 0 && info.st_uid == ::geteuid() &&
                         ::flock(folder, LOCK_EX | LOCK_NB) == 0 && RemoveFolderAt(parent, name, folder);
    ::close(folder);
    return removed;
}

std::string AsFolderPath(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

bool TemporaryFolder::Create(const std::vector<std::string>& parents, const std::string& prefix) {
    Remove();
    for (const std::string& parent : parents) {
        std::error_code error;
        const std::string base =
            parent.empty() ? std::filesystem::temp_directory_path(error).string() : parent;
        if (error)
            continue;
        std::string refusedLink;
        const int fd = OpenTrustedFolder(base, refusedLink);
        if (fd < 0)
            continue;
        const bool made = CreateIn(fd, AsFolderPath(base), prefix);
        ::close(fd);
        if (made)
            return true;
    }
    return false;
}

bool TemporaryFolder::CreateIn(int parent, const std::string& parentPath, const std::string& prefix) {
    Remove();
    RemoveAbandonedIn(parent, prefix);
    const std::string owned = prefix + std::to_string(::getpid()) + "-";
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string name = owned + RandomPart();
        if (::mkdirat(parent, name.c_str(), 0700) != 0) {
            // A taken name is retried with a new random part, up to kNameTries times; any other
            // error ends the attempt with errno as set.
            if (errno == EEXIST)
                continue;
            return false;
        }
        // Taken only as made: the runner's own and private, whatever has the name by now.
        m_fd = OpenOwnPrivateFolder(parent, name);
        if (m_fd < 0)
            return false;
        // The parent is duplicated so Remove can still unlink the name after the caller closes its
        // own descriptor.
        m_parent = ::fcntl(parent, F_DUPFD_CLOEXEC, 0);
        if (m_parent < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            // On failure the just-made folder is removed and both descriptors released, with the
            // first errno restored for the caller.
            RemoveFolderAt(parent, name, m_fd);
            ::close(m_fd);
            m_fd = -1;
            if (m_parent >= 0)
                ::close(m_parent);
            m_parent = -1;
            errno = error;
            return false;
        }
        m_name = name;
        m_folder = parentPath + name + "/";
        g_madeHook.Run(m_folder);
        return true;
    }
    errno = EEXIST;
    return false;
}

void TemporaryFolder::Remove() {
    if (m_fd >= 0) {
        // The folder is emptied and unlinked before its descriptor is closed, since RemoveFolderAt
        // works through it; closing also drops the lock.
        RemoveFolderAt(m_parent, m_name, m_fd);
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_parent >= 0) {
        ::close(m_parent);
        m_parent = -1;
    }
    m_folder.clear();
    m_name.clear();
}

int TemporaryFolder::RemoveAbandoned(const std::string& parent, const std::string& prefix) {
    std::string refusedLink;
    const int fd = OpenTrustedFolder(parent, refusedLink);
    if (fd < 0)
        return 0;
    const int removed = RemoveAbandonedIn(fd, prefix);
    ::close(fd);
    return removed;
}

int TemporaryFolder::RemoveAbandonedIn(int parent, const std::string& prefix) {
    // A fresh descriptor is opened because fdopendir takes ownership of it and closedir closes it,
    // so the caller's parent stays open.
    const int listed = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!entries) {
        if (listed >= 0)
            ::close(listed);
        return 0;
    }
    // Names are gathered first and removed only after the listing is closed, so no removal changes
    // the folder while readdir walks it.
    std::vector<std::pair<std::string, pid_t>> candidates;
    while (const dirent* entry = ::readdir(entries)) {
        const pid_t owner = OwnerOfName(entry->d_name, prefix);
        if (owner > 0)
            candidates.emplace_back(entry->d_name, owner);
    }
    ::closedir(entries);
    int removed = 0;
    for (const auto& [name, owner] : candidates)
        if (RemoveWhenAbandoned(parent, name, owner))
            ++removed;
    return removed;
}

void TemporaryFolder::SetMadeHook(std::function<void(const std::string& folder)> hook) {
    g_madeHook.Set(std::move(hook));
}

} // namespace platform
