/*
 * Helpers that act out another account while the tests run as root. The folder and file makers
 * create the path, then set owner and mode, and report failures as test failures instead of
 * stopping. AsAccount forks a child that drops root for good, runs the callback and sends its text
 * back through a pipe. WhenAFolderIsMade installs a made-folder hook while it lives and clears it
 * when destroyed.
 */
#include "support/AnotherAccount.h"

#include "platform/TemporaryFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

std::string MembersFolder(const std::string& path) {
    std::filesystem::create_directories(path);
    EXPECT_EQ(::chown(path.c_str(), kMember, kMember), 0) << path;
    return path;
}

std::string OwnedFolder(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
    std::filesystem::create_directories(path);
    EXPECT_EQ(::chown(path.c_str(), owner, group), 0) << path;
    EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
    // Unlike MembersFolder and RootsFolder, the path comes back with a trailing '/', so callers
    // can append a file name to it directly.
    return path + "/";
}

std::string OwnedFile(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
    WriteWholeFile(path, "a file");
    EXPECT_EQ(::chown(path.c_str(), owner, group), 0) << path;
    EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
    return path;
}

std::string RootsFolder(const std::string& path, const std::string& file) {
    std::filesystem::create_directories(path);
    // The folder is set to 0700 before the file is written as root, so only root can reach that
    // file.
    EXPECT_EQ(::chmod(path.c_str(), 0700), 0) << path;
    WriteWholeFile(path + "/" + file, "root's own file");
    return path;
}

// The rename comes first so that the symlink can take the freed name. lchown gives the link itself
// to the member and leaves its target alone.
void SwapForMembersLink(const std::string& path, const std::string& moved, const std::string& target) {
    std::error_code error;
    std::filesystem::rename(path, moved, error);
    EXPECT_FALSE(error) << path << ": " << error.message();
    EXPECT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
    EXPECT_EQ(::lchown(path.c_str(), kMember, kMember), 0) << path;
}

std::string RefusedLinkText(const std::string& link) {
    return "Refused to go through the link " + link + ": another account owns it or may replace it!";
}

WhenAFolderIsMade::WhenAFolderIsMade(std::function<void(const std::string& folder)> hook) {
    platform::TemporaryFolder::SetMadeHook(std::move(hook));
}

WhenAFolderIsMade::~WhenAFolderIsMade() {
    platform::TemporaryFolder::SetMadeHook({});
}

bool BecomeAccount(uid_t uid, gid_t gid) {
    // Groups are set before the uid, because once the uid is no longer root the process may not
    // change its groups.
    return ::setgroups(1, &gid) == 0 && ::setresgid(gid, gid, gid) == 0 && ::setresuid(uid, uid, uid) == 0;
}

std::string AsAccount(uid_t uid, gid_t gid, const std::function<std::string()>& act) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (!BecomeAccount(uid, gid))
            ::_exit(2);
        ::umask(022);
        const std::string answer = act();
        const bool sent = ::write(channel[1], answer.data(), answer.size()) == ssize_t(answer.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    std::string answer;
    char buffer[512];
    // The write end was closed above, so this read loop ends once the child exits. The pipe is
    // drained before waitpid, so a large answer cannot block the child on a full pipe.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, size_t(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 2 (could not drop root) and 3 (short write) both end up here.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child failed";
    return answer;
}

} // namespace testsupport
