#include "support/AnotherAccount.h"

#include "platform/TemporaryFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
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
    EXPECT_EQ(::chmod(path.c_str(), 0700), 0) << path;
    WriteWholeFile(path + "/" + file, "root's own file");
    return path;
}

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

} // namespace testsupport
