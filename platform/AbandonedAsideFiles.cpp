/*
 * Removes files left in a folder under the aside name ".NAME.tmp-PID-N" once their writer process
 * no longer exists and nobody holds them under flock. RemoveAbandonedAsideFiles opens the folder
 * through OpenTrustedFolder and reads its entries; for each, WriterOfName takes the writer's
 * process id from the name, and RemoveWhenAbandoned checks type, owner and lock without following
 * links before unlinking. The count of files removed is returned.
 */
#include "platform/AbandonedAsideFiles.h"

#include "platform/TrustedPath.h"

#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id when the name has the form of a file written aside; else 0.
pid_t WriterOfName(std::string_view name) {
    constexpr std::string_view kMark = ".tmp-";
    const std::size_t mark = name.rfind(kMark);
    // The name must start with a dot and have at least one byte between that dot and the mark:
    // ".a.tmp-12-3" has the mark at 2 and passes, "..tmp-12-3" has it at 1 and is refused.
    if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2)
        return 0;
    const std::string_view suffix = name.substr(mark + kMark.size());
    const std::size_t dash = suffix.find('-');
    if (dash == std::string_view::npos || !IsDigits(suffix.substr(0, dash)) ||
        !IsDigits(suffix.substr(dash + 1)))
        return 0;
    pid_t writer = 0;
    const std::string_view digits = suffix.substr(0, dash);
    // ".dump.sql.tmp-4711-99" gives 4711; digits too large for pid_t make from_chars report an
    // error, and the name then gives 0 like any other name of another form.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), writer);
    return error == std::errc() && end == digits.data() + digits.size() ? writer : 0;
}

bool ProcessIsGone(pid_t process) {
    // Signal 0 only checks the process; only ESRCH means it is gone, so EPERM (a process of
    // another user) keeps its file.
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// Removes the named file of the folder when it is an abandoned one of this user; true when it did.
bool RemoveWhenAbandoned(int folder, const char* name, pid_t writer) {
    struct stat info {};
    // Writer 0 (no aside name) and this process's own files are kept; AT_SYMLINK_NOFOLLOW looks at
    // a link itself, which is then no regular file.
    if (writer <= 0 || writer == ::getpid() || !ProcessIsGone(writer) ||
        ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    const int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    // Inode and device compared with the earlier fstatat refuse a file put in its place between
    // the look and the open; LOCK_NB makes a held lock fail at once instead of waiting.
    struct stat opened {};
    // Still the file looked at, and nobody writes it.
    const bool removed = ::fstat(file, &opened) == 0 && opened.st_ino == info.st_ino &&
                         opened.st_dev == info.st_dev && ::flock(file, LOCK_EX | LOCK_NB) == 0 &&
                         ::unlinkat(folder, name, 0) == 0;
    ::close(file);
    return removed;
}

} // namespace

int RemoveAbandonedAsideFiles(const std::string& folder) {
    std::string refusedLink;
    const int fd = OpenTrustedFolder(folder, refusedLink);
    if (fd < 0)
        return 0;
    // Once fdopendir succeeds the DIR owns fd and closedir closes it; only when it fails is fd
    // closed by hand.
    DIR* entries = ::fdopendir(fd);
    if (!entries) {
        ::close(fd);
        return 0;
    }
    int removed = 0;
    // Entries such as "." and ".." give writer 0 and are skipped by RemoveWhenAbandoned without a
    // system call.
    while (const dirent* entry = ::readdir(entries))
        if (RemoveWhenAbandoned(fd, entry->d_name, WriterOfName(entry->d_name)))
            ++removed;
    ::closedir(entries);
    return removed;
}

} // namespace platform
