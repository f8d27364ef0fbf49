// A runner follows a link on a path only when no other account can have put it there or can
// replace it: the link is root's or the runner's, in a folder no other account may write. Any other
// link is refused with its path, wherever it stands on the path, and a file to read is opened as a
// regular file only. The suite runs as root; the other account is a bare uid.

#include "platform/TrustedPath.h"

#include "platform/FolderBelow.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kMember = 40001;
constexpr gid_t kMembers = 40001;

// A folder of the given owner, group and mode.
std::string Folder(const std::string& path, uid_t uid, gid_t gid, mode_t mode) {
    fs::create_directories(path);
    EXPECT_EQ(::chown(path.c_str(), uid, gid), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
}

// A link of the given owner.
void Link(const std::string& target, const std::string& path, uid_t uid) {
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
    ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0);
}

// Gives the folder an access list that lets the account write it (with its mask), as setfacl
// -m u:UID:rwx would; false where the file system keeps no access lists.
bool LetWrite(const std::string& folder, uid_t uid) {
    struct Entry {
        std::uint16_t tag, permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t kVersion = 2, kNoId = 0xffffffff;
    const Entry entries[] = {
        {0x01, 7, kNoId}, {0x02, 7, uid}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 5, kNoId}};
    std::string value(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
    value.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return ::setxattr(folder.c_str(), "system.posix_acl_access", value.data(), value.size(), 0) == 0;
}

// What opening the folder gives: "" when it opened (on the folder the target names, told by a file
// in it), else the refused link's path or the errno's text.
std::string Outcome(const std::string& path, bool create = false) {
    std::string refused;
    const platform::FolderHandle folder(platform::OpenTrustedFolder(path, refused, create));
    if (folder.IsOpen()) {
        const platform::FolderHandle marker(platform::OpenRegularFileAt(folder.Fd(), "marker", O_RDONLY));
        return marker.IsOpen() ? "" : "opened a folder without the marker";
    }
    return errno == ELOOP && !refused.empty() ? "refused " + refused : std::strerror(errno);
}

} // namespace

TEST(TrustedPath, OnlyLinksNoOtherAccountCanHavePutThereAreFollowed) {
    TempFolder root;
    const std::string r = root.Folder();
    Folder(r + "target", 0, 0, 0700);
    WriteWholeFile(r + "target/marker", "");
    struct Case {
        std::string name;
        uid_t folderUid;
        gid_t folderGid;
        mode_t folderMode;
        uid_t linkUid;
        bool followed;
    } cases[] = {
        {"root's link in root's folder", 0, 0, 0755, 0, true},
        {"root's link in a folder of root's group", 0, 0, 0775, 0, true},
        {"a member's link in root's folder", 0, 0, 0755, kMember, false},
        {"root's link in a member's folder", kMember, kMembers, 0755, 0, false},
        {"root's link in a folder the members' group may write", 0, kMembers, 0775, 0, false},
        {"root's link in a folder everyone may write", 0, 0, 0777, 0, false},
        {"root's link in a sticky folder everyone may write", 0, 0, 01777, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Folder(r + "case", c.folderUid, c.folderGid, c.folderMode);
        Link(r + "target", folder + "/link", c.linkUid);
        for (const std::string& path : {folder + "/link", folder + "/link/", folder + "/link/."})
            EXPECT_EQ(Outcome(path), c.followed ? "" : "refused " + folder + "/link") << path;
        fs::remove_all(folder);
    }

    // An access list that lets a member write root's folder makes its links the member's too.
    const std::string listed = Folder(r + "listed", 0, 0, 0755);
    Link(r + "target", listed + "/link", 0);
    EXPECT_EQ(Outcome(listed + "/link"), "");
    if (!LetWrite(listed, kMember))
        GTEST_SKIP() << "no access lists on this file system";
    EXPECT_EQ(Outcome(listed + "/link"), "refused " + listed + "/link");
}

// The walk goes on through the target of a followed link, relative or whole, so a link further on
// is judged where it stands; ".." and missing levels behave as the kernel's own walk.
TEST(TrustedPath, EveryLinkOnTheWayIsJudgedWhereItStands) {
    TempFolder root;
    const std::string r = root.Folder();
    const std::string member = Folder(r + "member", kMember, kMembers, 0755);
    Folder(r + "disk/backups", 0, 0, 0700);
    WriteWholeFile(r + "disk/backups/marker", "");
    Folder(member + "/real", kMember, kMembers, 0755);
    WriteWholeFile(member + "/real/marker", "");
    Link(r + "disk", r + "whole", 0);                     // root's, in root's folder, to a whole path
    Link("disk/backups", r + "relative", 0);              // relative to its folder
    Link("relative", r + "chain", 0);                     // a link to a link
    Link(member, r + "to-member", 0);                     // root's link into the member's folder ...
    Link(member + "/real", member + "/planted", kMember); // ... where the member put a link
    Link("loop", r + "loop", 0);
    WriteWholeFile(r + "file", "");

    struct Case {
        std::string path, outcome;
    } cases[] = {
        {r + "whole/backups", ""},
        {r + "relative", ""},
        {r + "chain/", ""},
        {r + "relative/../backups", ""},
        {r + "to-member/real", ""},
        {r + "to-member/planted", "refused " + member + "/planted"},
        {member + "/planted", "refused " + member + "/planted"},
        {r + "loop", std::strerror(ELOOP)},
        {r + "file", std::strerror(ENOTDIR)},
        {r + "missing", std::strerror(ENOENT)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcome(c.path), c.outcome) << c.path;
}

// Missing levels are made on the way with the mode of the folder above, never behind a refused link.
TEST(TrustedPath, MissingLevelsAreMadeButNeverBehindARefusedLink) {
    TempFolder root;
    const std::string r = root.Folder();
    const std::string member = Folder(r + "member", kMember, kMembers, 0755);
    Folder(r + "private", 0, 0, 0700);
    Link(r + "private", member + "/dumps", kMember);

    std::string refused;
    const platform::FolderHandle made(platform::OpenTrustedFolder(r + "new/deeper/", refused, true));
    EXPECT_TRUE(made.IsOpen());
    EXPECT_EQ(fs::status(r + "new/deeper").permissions() & fs::perms::all, fs::perms::owner_all);

    const platform::FolderHandle behind(platform::OpenTrustedFolder(member + "/dumps/sub", refused, true));
    EXPECT_FALSE(behind.IsOpen());
    EXPECT_EQ(refused, member + "/dumps");
    EXPECT_FALSE(fs::exists(r + "private/sub")) << "nothing is made behind the link";
}

// A file to read may itself be a link that may be followed; one that may not is refused, and a
// FIFO, a device or a folder fails at once without being waited for.
TEST(TrustedPath, AFileToReadIsARegularFileReachedWithoutRefusedLinks) {
    TempFolder root;
    const std::string r = root.Folder();
    const std::string member = Folder(r + "member", kMember, kMembers, 0755);
    Folder(r + "private", 0, 0, 0700);
    WriteWholeFile(r + "private/secret.sql", "root's");
    WriteWholeFile(member + "/dump.sql", "the member's");
    Link(r + "private/secret.sql", member + "/planted.sql", kMember);
    Link(r + "private/secret.sql", r + "latest.sql", 0);
    Link("private/secret.sql", r + "relative.sql", 0);
    Link("../private/secret.sql", r + "private/up.sql", 0);
    ASSERT_EQ(::mkfifo((member + "/fifo.sql").c_str(), 0644), 0);

    struct Case {
        std::string path;
        std::string content; // "" when it must not open
        int error;
        std::string refused;
    } cases[] = {
        {member + "/dump.sql", "the member's", 0, ""},
        {r + "latest.sql", "root's", 0, ""},
        {r + "relative.sql", "root's", 0, ""},
        {r + "private/up.sql", "root's", 0, ""},
        {member + "/planted.sql", "", ELOOP, member + "/planted.sql"},
        {member + "/fifo.sql", "", platform::kNotARegularFile, ""},
        {r + "private", "", platform::kNotARegularFile, ""},
        {"/dev/null", "", platform::kNotARegularFile, ""},
        {member + "/missing.sql", "", ENOENT, ""},
        {member + "/", "", EISDIR, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string refused = "left over";
        const int fd = platform::OpenTrustedFile(c.path, refused);
        const int error = errno;
        EXPECT_EQ(refused, c.refused);
        if (c.content.empty()) {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(error, c.error);
            continue;
        }
        ASSERT_GE(fd, 0);
        char bytes[32] = {};
        EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(::read(fd, bytes, sizeof bytes))), c.content);
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "an ordinary descriptor";
        ::close(fd);
    }
}

// A folder whose path is used again later is opened only when no other account could move or
// replace a level on the way: each name is looked up in a folder no other account may write, or in a
// sticky folder of root's where the entry is root's own; a followed link's target is judged alike.
TEST(TrustedPath, AFolderReachedByItsPathAgainLiesWhereNoOtherAccountCanMoveIt) {
    TempFolder root;
    const std::string r = root.Folder();
    Folder(r + "private/data", 0, 0, 0700);
    Folder(r + "member/data", kMember, kMembers, 0755);
    Folder(r + "member/rootdata", 0, 0, 0700);
    Folder(r + "member", kMember, kMembers, 0755);
    Folder(r + "group/data", 0, 0, 0700);
    Folder(r + "group", 0, kMembers, 0770);
    Folder(r + "sticky/rootdata", 0, 0, 0700);
    Folder(r + "sticky/memberdata", kMember, kMembers, 0700);
    Folder(r + "sticky", 0, 0, 01777);
    Folder(r + "membersticky/rootdata", 0, 0, 0700);
    Folder(r + "membersticky", kMember, kMembers, 01777);
    Link(r + "member/rootdata", r + "private/there", 0);

    struct Case {
        std::string path;
        std::string movable; // "" when it opens
    } cases[] = {
        {r + "private/data", ""},
        {r + "sticky/rootdata", ""},
        {r + "private/new/deeper", ""},
        {r + "member/rootdata", r + "member/rootdata"},
        {r + "member/data", r + "member/data"},
        {r + "group/data", r + "group/data"},
        {r + "sticky/memberdata", r + "sticky/memberdata"},
        {r + "membersticky/rootdata", r + "membersticky/rootdata"},
        {r + "private/there", r + "member/rootdata"},
        {r + "member/new", r + "member/new"},
        {r + "member/newer/deeper", r + "member/newer"},
        {r + "group/new", r + "group/new"},
        {r + "sticky/new", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string refused, movable = "left over";
        const platform::FolderHandle folder(platform::OpenUnmovableFolder(c.path, refused, movable));
        const int error = errno;
        EXPECT_EQ(refused, "");
        EXPECT_EQ(movable, c.movable);
        EXPECT_EQ(folder.IsOpen(), c.movable.empty());
        EXPECT_EQ(error == EPERM, !c.movable.empty());
    }
    // A level the walk refuses is never made: nothing of the runner's is left in a folder of
    // another account.
    for (const std::string& refused : {r + "member/new", r + "member/newer", r + "group/new"})
        EXPECT_FALSE(fs::exists(refused)) << refused;
}
