#include "engine/RootTakesAccount.h"

#include "engine/RefusedLinks.h"
#include "engine/RunnerRules.h"
#include "model/AllUsersDataFolder.h"
#include "model/AppFolders.h"
#include "model/DataFolder.h"
#include "model/DataFolderMend.h"
#include "model/DataFolderUse.h"
#include "platform/DropRights.h"
#include "platform/FolderBelow.h"
#include "platform/FolderWriters.h"
#include "platform/ServiceAccount.h"
#include "platform/TrustedPath.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// The folder one level up ("./" above a bare name); empty above "/" and "./".
std::string FolderAbove(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder == "/" || folder == "." || folder.empty())
        return {};
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string("./") : folder.substr(0, slash + 1);
}

// The deepest level of the folder that exists (its path in level), reached without following a link
// another account could have planted (platform/TrustedPath.h); nothing is made. -1 with errno
// otherwise, refusedLink set for such a link.
int OpenDeepestLevel(const std::string& folder, std::string& level, std::string& refusedLink) {
    for (level = folder; !level.empty(); level = FolderAbove(level)) {
        const int opened = platform::OpenTrustedFolder(level, refusedLink);
        if (opened >= 0 || errno != ENOENT)
            return opened;
    }
    errno = ENOENT;
    return -1;
}

// Why the account taken may not go on with the level judged (its path and attributes): every file
// of the folder is opened by its path from now on, so that path must reach the folder judged, and no
// account but root and the one taken may move or replace it or a level above it, now or later
// (engine/RefusedLinks.h MovableLevelProblem). "" when it may.
std::string JudgedLevelProblem(const std::string& level, const struct stat& judged) {
    struct stat reached {};
    if (std::string problem = MovableLevelProblem(level, &reached); !problem.empty())
        return problem;
    if (reached.st_dev != judged.st_dev || reached.st_ino != judged.st_ino)
        return level + " was replaced while it was looked at";
    return "";
}

} // namespace

bool TakeAccountForFolder(const std::function<void(const std::string&)>& sayAccount, std::string& problem) {
    std::string level, refusedLink;
    const platform::FolderHandle deepest(OpenDeepestLevel(DataFolderPath(), level, refusedLink));
    platform::FolderWriters writers;
    struct stat judged {};
    if (!deepest.IsOpen() || !platform::ReadFolderWriters(deepest.Fd(), writers) ||
        ::fstat(deepest.Fd(), &judged) != 0) {
        problem = !refusedLink.empty()
                      ? RefusedLinkLine(refusedLink)
                      : "the data folder " + DataFolderPath() + " cannot be made: " + std::strerror(errno);
        return false;
    }
    const bool allUsers = IsAllUsersDataFolder(DataFolderPath());
    const platform::RunnerAccount taken = platform::AccountForRoot(DataFolderPath(), writers, allUsers);
    if (!taken.refusal.empty()) {
        problem = "the data folder " + DataFolderPath() + " is refused: " + taken.refusal + ".";
        return false;
    }
    // What the folder holds (none when it is still to be made) is judged as the folder was: the
    // tasks run with the rights of the account taken.
    if (const std::string held =
            level == DataFolderPath() && !allUsers
                ? platform::EntryNotTheAccountsWords(deepest.Fd(), level, writers, taken.account.uid,
                                                     platform::ServiceAccountOfSystem())
                : std::string();
        !held.empty()) {
        problem = "the data folder " + DataFolderPath() + " is refused: it would run as " +
                  taken.description + ", but " + held + ", so no task of it runs. " + kOwnFolderMend;
        return false;
    }
    if (!platform::DropRightsTo(taken.account)) {
        problem = "root's rights could not be given up for " + taken.description + ": " +
                  std::strerror(errno) + "; no task runs as root";
        return false;
    }
    if (const std::string moved = JudgedLevelProblem(level, judged); !moved.empty()) {
        problem = "the data folder " + DataFolderPath() + " is refused: " + moved + ".";
        return false;
    }
    sayAccount(taken.description);
    const platform::FolderHandle made(platform::OpenTrustedFolder(DataFolderPath(), refusedLink, true));
    if (!made.IsOpen()) {
        problem = !refusedLink.empty() ? RefusedLinkLine(refusedLink)
                                       : "the data folder " + DataFolderPath() + " cannot be made by " +
                                             taken.description + ": " + std::strerror(errno) + ".";
        if (refusedLink.empty() && allUsers)
            problem += " " + AllUsersFolderAdvice(PrepareDataFolderCommands(GetCommonAppDataFolder(),
                                                                            platform::kServiceAccountName),
                                                  platform::ServiceGroupExists());
        return false;
    }
    return true;
}
