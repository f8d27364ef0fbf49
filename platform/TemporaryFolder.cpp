#include "platform/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kRandomLength = 6; // mkdtemp's "XXXXXX"

// The folder opened for its lock, without following a link; -1 when it cannot be.
int OpenFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsRandomPart(std::string_view text) {
    return text.size() == kRandomLength &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") ==
               std::string_view::npos;
}

// The owner's process id when the name has the form of a folder made with the prefix; else 0.
pid_t OwnerOfName(std::string_view name, const std::string& prefix) {
    if (!name.starts_with(prefix))
        return 0;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash > 9 || !IsDigits(name.substr(0, dash)) ||
        !IsRandomPart(name.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

bool ProcessIsGone(pid_t process) {
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// Removes the folder when it is an abandoned one of this user; true when it did.
bool RemoveWhenAbandoned(const std::filesystem::path& path, pid_t owner) {
    struct stat info {};
    if (owner == ::getpid() || !ProcessIsGone(owner) || ::lstat(path.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    const int lock = OpenFolder(path.string());
    if (lock < 0)
        return false;
    bool removed = false;
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
        std::error_code error;
        removed = std::filesystem::remove_all(path, error) > 0 && !error;
    }
    ::close(lock);
    return removed;
}

} // namespace

bool TemporaryFolder::Create(const std::vector<std::string>& parents, const std::string& prefix) {
    Remove();
    const std::string owned = prefix + std::to_string(::getpid()) + "-";
    for (const std::string& parent : parents) {
        std::error_code error;
        std::filesystem::path base =
            parent.empty() ? std::filesystem::temp_directory_path(error) : std::filesystem::path(parent);
        if (error)
            continue;
        RemoveAbandoned(base.string(), prefix);
        std::string pattern = (base / (owned + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            continue;
        m_lock = OpenFolder(pattern);
        if (m_lock >= 0 && ::flock(m_lock, LOCK_EX | LOCK_NB) == 0) {
            m_folder = pattern + "/";
            return true;
        }
        std::filesystem::remove_all(pattern, error);
        if (m_lock >= 0)
            ::close(m_lock);
        m_lock = -1;
    }
    return false;
}

void TemporaryFolder::Remove() {
    if (!m_folder.empty()) {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
        m_folder.clear();
    }
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

int TemporaryFolder::RemoveAbandoned(const std::string& parent, const std::string& prefix) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(parent, error), end; !error && it != end;
         it.increment(error)) {
        const pid_t owner = OwnerOfName(it->path().filename().string(), prefix);
        if (owner > 0 && RemoveWhenAbandoned(it->path(), owner))
            ++removed;
    }
    return removed;
}

} // namespace platform
