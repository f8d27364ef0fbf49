#include "engine/export/CExportFolderClaims.h"

#include "platform/AtomicFile.h"
#include "platform/FileChangeClock.h"
#include "platform/TestHook.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The numbered names a file may take when its own is taken: "_2" to "_9999".
constexpr unsigned kMostNumbers = 9999;

platform::TestHook<const std::string&> g_beforePlaceHook;
platform::TestHook<> g_beforeClaimsHook;

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// How long a run waits for its turn at one move: every run holds the lock for one rename alone.
// Anyone who may read the folder may lock it and never let go; the run then takes no turn.
constexpr auto kMostTurnWait = std::chrono::seconds(5);
constexpr auto kTurnPoll = std::chrono::milliseconds(10);

// The turn of one run at moving a file into the folder: an exclusive lock on the folder, which
// every export run of every process takes for its moves, waited for kMostTurnWait at most, or not
// at all. Without the turn (a folder that cannot be opened for the lock, or another process that
// keeps it) the run replaces nothing.
class CFolderTurn {
public:
    CFolderTurn(int folder, bool wait) : m_fd(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        const auto end = std::chrono::steady_clock::now() + kMostTurnWait;
        while (m_fd >= 0 && !m_had) {
            m_had = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
            if (m_had || (errno != EWOULDBLOCK && errno != EINTR) || !wait ||
                std::chrono::steady_clock::now() >= end)
                break;
            std::this_thread::sleep_for(kTurnPoll);
        }
    }
    ~CFolderTurn() {
        if (m_fd >= 0)
            ::close(m_fd); // ends the lock
    }
    CFolderTurn(const CFolderTurn&) = delete;
    CFolderTurn& operator=(const CFolderTurn&) = delete;

    bool Had() const { return m_had; }

private:
    int m_fd;
    bool m_had = false;
};

} // namespace

CExportFolderClaims::CExportFolderClaims(int folder, const std::vector<std::string>& paths,
                                         const timespec& started)
    : m_folder(folder) {
    g_beforeClaimsHook.Run();
    for (const std::string& path : paths) {
        const std::string name = NameOf(path);
        m_names.push_back(name);
        SFileIdentity identity;
        // A file changed since the run started is another run's, however early it came.
        if (Identify(name, identity) &&
            !platform::IsAtOrAfter({identity.changeSeconds, identity.changeNanoseconds}, started))
            m_atStart[name] = identity;
    }
}

bool CExportFolderClaims::Identify(const std::string& name, SFileIdentity& identity) const {
    struct stat info {};
    if (m_folder < 0 || ::fstatat(m_folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    identity = {info.st_dev, info.st_ino, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
    return true;
}

bool CExportFolderClaims::HeldAtStart(const std::string& name) const {
    const auto start = m_atStart.find(name);
    SFileIdentity now;
    return start != m_atStart.end() && Identify(name, now) && now == start->second;
}

std::string CExportFolderClaims::Place(const std::string& temporary, const std::string& path,
                                       const std::function<std::string(unsigned)>& numbered) const {
    g_beforePlaceHook.Run(path);
    const CFolderTurn turn(m_folder, !m_turnRefused);
    if (!turn.Had())
        m_turnRefused = true;
    const bool replace = turn.Had() && HeldAtStart(NameOf(path));
    if (platform::MoveIntoPlaceAt(m_folder, temporary, m_folder, NameOf(path), replace))
        return path;
    if (replace || errno != EEXIST)
        return {};
    for (unsigned number = 2; number <= kMostNumbers; ++number) {
        const std::string other = numbered(number);
        const std::string name = NameOf(other);
        if (std::find(m_names.begin(), m_names.end(), name) != m_names.end())
            continue; // another file of the run goes there
        if (platform::MoveIntoPlaceAt(m_folder, temporary, m_folder, name, false))
            return other;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

void CExportFolderClaims::SetBeforePlaceHook(std::function<void(const std::string&)> hook) {
    g_beforePlaceHook.Set(std::move(hook));
}

void CExportFolderClaims::SetBeforeClaimsHook(std::function<void()> hook) {
    g_beforeClaimsHook.Set(std::move(hook));
}
