// Which account root's service lends to the tasks of a data folder, by who may write the folder:
// the tasks run with that account's rights, so an account that others may make run their tasks is
// never lent (numeric uids; the service's account as given).

#include "platform/DropRights.h"
#include "platform/FolderWriters.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using platform::Lending;

namespace {

// These are made-up ids for the service's account and group, a member, and a group of neither, so
// each case can tell whose the folder is.
constexpr uid_t kService = 998;
constexpr gid_t kServiceGroup = 997;
constexpr uid_t kMember = 40001;
constexpr gid_t kOtherGroup = 40002;

struct Writers {
    uid_t owner;
    gid_t group;
    // group_, others and named say whether the folder's group, every account, or an access list's
    // named entries may write the folder; Of copies them into FolderWriters.
    bool group_, others, named;
};

platform::FolderWriters Of(const Writers& w) {
    platform::FolderWriters writers;
    writers.owner = w.owner;
    writers.group = w.group;
    writers.groupMayWrite = w.group_;
    writers.othersMayWrite = w.others;
    writers.namedMayWrite = w.named;
    return writers;
}

// An access list's bytes as the kernel keeps them: (tag, permissions, id) after the version.
std::string AccessList(const std::vector<std::array<std::uint32_t, 3>>& entries) {
    // Version 2 comes first, then 8 bytes per entry: a 16-bit tag, 16-bit permission bits and a
    // 32-bit id, all copied in the host's byte order.
    const std::uint32_t version = 2;
    std::string value(reinterpret_cast<const char*>(&version), sizeof version);
    for (const auto& entry : entries) {
        const std::uint16_t tag = static_cast<std::uint16_t>(entry[0]);
        const std::uint16_t perm = static_cast<std::uint16_t>(entry[1]);
        const std::uint32_t id = entry[2];
        value.append(reinterpret_cast<const char*>(&tag), sizeof tag);
        value.append(reinterpret_cast<const char*>(&perm), sizeof perm);
        value.append(reinterpret_cast<const char*>(&id), sizeof id);
    }
    return value;
}

// This is the id carried by entries that name no one: the owner, owning group, mask and other
// entries.
constexpr std::uint32_t kNoId = 0xFFFFFFFF;
// These are the tag values of the POSIX access-list entry kinds. In the permissions, 7 is read,
// write and execute, 6 is read and write, and 5 is read and execute, so the 2 bit is write.
constexpr std::uint32_t kUserObject = 0x01, kUser = 0x02, kGroupObject = 0x04, kGroup = 0x08, kMask = 0x10,
                        kOther = 0x20;

} // namespace

TEST(LendingRule, OnlyTheFolderOfAllUsersAndFoldersNoOtherAccountMayWriteLendAnAccount) {
    const std::optional<platform::Account> service = platform::Account{kService, kServiceGroup};
    const std::optional<platform::Account> none;
    const struct {
        const char* what;
        Writers writers;
        bool allUsers;
        std::optional<platform::Account> service;
        Lending lent;
    } cases[] = {
        {"the folder of all users",
         {0, kServiceGroup, true, false, false},
         true,
         service,
         Lending::ServiceAccount},
        {"the folder of all users, whatever its modes",
         {kMember, kOtherGroup, true, true, true},
         true,
         service,
         Lending::ServiceAccount},
        {"the folder of all users without the account",
         {0, 0, false, false, false},
         true,
         none,
         Lending::ServiceAccount},
        {"root's and the group's",
         {0, kServiceGroup, true, false, false},
         false,
         service,
         Lending::ServiceAccount},
        {"the account's and the group's",
         {kService, kServiceGroup, true, false, false},
         false,
         service,
         Lending::ServiceAccount},
        {"the account's alone",
         {kService, kOtherGroup, false, false, false},
         false,
         service,
         Lending::ServiceAccount},
        {"root's and the group's, open to everyone",
         {0, kServiceGroup, true, true, false},
         false,
         service,
         Lending::Refused},
        {"root's and the group's, an access list names others",
         {0, kServiceGroup, true, false, true},
         false,
         service,
         Lending::Refused},
        {"a member's and the service's group",
         {kMember, kServiceGroup, true, false, false},
         false,
         service,
         Lending::Refused},
        {"a member's, open to everyone",
         {kMember, kOtherGroup, true, true, false},
         false,
         service,
         Lending::Refused},
        {"a member's, everyone may write but not the group",
         {kMember, kOtherGroup, false, true, false},
         false,
         service,
         Lending::Refused},
        {"a member's, its group may write",
         {kMember, kOtherGroup, true, false, false},
         false,
         service,
         Lending::Refused},
        {"a member's, an access list names others",
         {kMember, kOtherGroup, false, false, true},
         false,
         service,
         Lending::Refused},
        {"a member's alone",
         {kMember, kOtherGroup, false, false, false},
         false,
         service,
         Lending::FolderOwner},
        {"a member's alone, without the account",
         {kMember, kOtherGroup, false, false, false},
         false,
         none,
         Lending::FolderOwner},
        {"root's alone", {0, 0, false, false, false}, false, service, Lending::Refused},
        {"root's and a group's", {0, kOtherGroup, true, false, false}, false, service, Lending::Refused},
        {"root's and the service's group without the account",
         {0, kServiceGroup, true, false, false},
         false,
         none,
         Lending::Refused},
    };
    // Read together: the folder of all users always lends the service account, even with open
    // modes or with no such account. Otherwise the service account is lent only when it exists,
    // root or it owns the folder, and nobody but the owner and the service's group may write. An
    // owner who alone may write is lent. Every other mix of writers refuses, and so does a folder
    // only root may write.
    for (const auto& c : cases)
        EXPECT_EQ(platform::LendingFor(Of(c.writers), c.allUsers, c.service), c.lent) << c.what;
}

// A refusal says who may write the folder and advises no group.
TEST(LendingRule, TheRefusalSaysWhoMayWriteTheFolder) {
    // Both the group and every account may write this member's folder, so the refusal must name
    // both writers and say no task runs; the description stays empty since nothing is lent.
    const platform::RunnerAccount refused =
        platform::AccountForRoot("/srv/f/", Of({kMember, kOtherGroup, true, true, false}), false);
    EXPECT_EQ(refused.description, "");
    EXPECT_NE(refused.refusal.find("/srv/f/ belongs to "), std::string::npos) << refused.refusal;
    EXPECT_NE(refused.refusal.find(" and may be written by its group "), std::string::npos)
        << refused.refusal;
    EXPECT_NE(refused.refusal.find(", every account, so no task of it runs"), std::string::npos)
        << refused.refusal;
    // Only root may write here, yet the lending is still refused, with its own reason, because no
    // task runs as root.
    const platform::RunnerAccount rootsAlone =
        platform::AccountForRoot("/srv/r/", Of({0, 0, false, false, false}), false);
    EXPECT_NE(rootsAlone.refusal.find("/srv/r/ may be written by root alone, and no task runs as root"),
              std::string::npos)
        << rootsAlone.refusal;
}

// Without the service's account, the folder of all users is run by nobody with the folder's group,
// or nobody's own group when the folder's is root's; the line names the group taken.
TEST(LendingRule, NobodyInPlaceOfTheServiceAccountSaysTheGroupItTook) {
    // This test runs only where the service's account is missing, which is when nobody is lent
    // instead.
    if (platform::ServiceAccountOfSystem())
        GTEST_SKIP() << "the system has the service's account";
    // The folder's group is not root's, so nobody runs with it, and the description names it as
    // the data folder's group.
    const platform::RunnerAccount folders =
        platform::AccountForRoot("/var/lib/x/", Of({0, kOtherGroup, true, false, false}), true);
    EXPECT_EQ(folders.account.gid, kOtherGroup);
    EXPECT_EQ(folders.description, "nobody (uid " + std::to_string(folders.account.uid) +
                                       ") with the group of the data folder (gid 40002)");
    // Here the folder's group is root's, so nobody's own group must be taken instead. The
    // description then gives that gid and does not claim the folder's group.
    const platform::RunnerAccount roots =
        platform::AccountForRoot("/var/lib/x/", Of({0, 0, false, false, false}), true);
    EXPECT_NE(roots.account.gid, 0u);
    EXPECT_EQ(roots.description.find("with the group of the data folder"), std::string::npos)
        << roots.description;
    EXPECT_NE(roots.description.find(" (gid " + std::to_string(roots.account.gid) + ")"), std::string::npos)
        << roots.description;
}

// A member's folder that it alone may write lends the member's account, with the group of its user
// entry, or nobody's group when it has none.
TEST(LendingRule, AFolderItsOwnerAloneMayWriteLendsTheOwnersAccount) {
    // The owner alone may write, so the member is lent. Its group comes from its user entry, or is
    // nobody's; it is never the folder's group and never root's.
    const platform::RunnerAccount taken =
        platform::AccountForRoot("/home/m/f/", Of({kMember, kOtherGroup, false, false, false}), false);
    EXPECT_EQ(taken.refusal, "");
    EXPECT_EQ(taken.account.uid, kMember);
    EXPECT_NE(taken.account.gid, kOtherGroup) << "not the folder's group";
    EXPECT_NE(taken.account.gid, 0u);
    EXPECT_NE(taken.description.find("(uid 40001, gid "), std::string::npos) << taken.description;
}

// The writers as the kernel shows them: modes, and access lists whose named entries may write (within
// the mask), the default list of what is made in the folder included.
TEST(FolderWriters, ModesAndAccessListsSayWhoMayWrite) {
    const struct {
        const char* what;
        std::string list;
        bool defaultList;
        bool group, others, named;
    } cases[] = {
        {"a user who may write",
         AccessList({{kUserObject, 7, kNoId},
                     {kUser, 6, kMember},
                     {kGroupObject, 0, kNoId},
                     {kMask, 6, kNoId},
                     {kOther, 0, kNoId}}),
         false, false, false, true},
        {"a user masked out",
         AccessList({{kUserObject, 7, kNoId},
                     {kUser, 6, kMember},
                     {kGroupObject, 2, kNoId},
                     {kMask, 5, kNoId},
                     {kOther, 0, kNoId}}),
         false, false, false, false},
        {"a group that may only read",
         AccessList({{kUserObject, 7, kNoId},
                     {kGroup, 5, kOtherGroup},
                     {kGroupObject, 0, kNoId},
                     {kMask, 7, kNoId},
                     {kOther, 0, kNoId}}),
         false, false, false, false},
        {"the owning group through the list",
         AccessList(
             {{kUserObject, 7, kNoId}, {kGroupObject, 7, kNoId}, {kMask, 7, kNoId}, {kOther, 5, kNoId}}),
         false, true, false, false},
        {"a default list naming a writer",
         AccessList({{kUserObject, 7, kNoId},
                     {kGroup, 7, kOtherGroup},
                     {kGroupObject, 0, kNoId},
                     {kMask, 7, kNoId},
                     {kOther, 0, kNoId}}),
         true, false, false, true},
        {"a list that cannot be read", std::string("\\x02\\x00\\x00\\x00\\x01", 5), false, false, false,
         true},
    };
    // Each list is parsed on its own into empty writers. A named user with 6 under a mask of 7 may
    // write; under mask 5 only read remains, and the group object's 2 is masked out too. A named
    // group with 5 has no write bit. A group object with 7 and no named entries sets groupMayWrite
    // instead. A default list counts like the access list, and a value that cannot be parsed is
    // counted as naming a writer.
    for (const auto& c : cases) {
        platform::FolderWriters writers;
        platform::AddAccessListWriters(c.list.data(), c.list.size(), c.defaultList, writers);
        EXPECT_EQ(writers.groupMayWrite, c.group) << c.what;
        EXPECT_EQ(writers.othersMayWrite, c.others) << c.what;
        EXPECT_EQ(writers.namedMayWrite, c.named) << c.what;
    }

    testsupport::TempFolder root;
    const std::string folder = root.File("f");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // The folder is opened with O_PATH on each call, so owner, modes and access list are read
    // afresh after every change below.
    const auto read = [&] {
        const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        platform::FolderWriters writers;
        EXPECT_TRUE(platform::ReadFolderWriters(fd, writers));
        ::close(fd);
        return writers;
    };
    // A fresh 0700 folder belongs to the test's account, and nobody else may write it.
    EXPECT_TRUE(read().OwnerAlone());
    EXPECT_EQ(read().owner, ::geteuid());
    // 0702 lets every account write the folder.
    ASSERT_EQ(::chmod(folder.c_str(), 0702), 0);
    EXPECT_TRUE(read().othersMayWrite);
    ASSERT_EQ(::chmod(folder.c_str(), 0720), 0);
    // Only root may give the folder this group. The system does not know the group, so its members
    // cannot be ruled out, and it counts as a writer.
    if (::geteuid() == 0) { // a group the system does not know: anyone may be in it
        ASSERT_EQ(::chown(folder.c_str(), uid_t(-1), kOtherGroup), 0);
    }
    // Without root the folder keeps the test's own group. That group counts as a writer unless
    // OnlyTheOwnerIsIn reports the test account as its only member.
    EXPECT_EQ(read().groupMayWrite,
              ::geteuid() == 0 || !platform::OnlyTheOwnerIsIn(::getegid(), ::geteuid()));
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    const std::string list = AccessList({{kUserObject, 7, kNoId},
                                         {kUser, 7, kMember},
                                         {kGroupObject, 0, kNoId},
                                         {kMask, 7, kNoId},
                                         {kOther, 0, kNoId}});
    // The list is written as the system.posix_acl_access attribute. On a file system without
    // access lists this fails, and the rest of the test is skipped.
    if (::setxattr(folder.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
    // The named member may write under mask 7, so the owner no longer writes alone.
    EXPECT_TRUE(read().namedMayWrite);
    EXPECT_FALSE(read().OwnerAlone());
}

// A runner that is not root runs the tasks of a folder only as root's service would lend them to its
// account: no other account may write the folder, but for the members of the service's group on a
// folder of root or the service's account, which is the service account's own.
TEST(LendingRule, AFolderIsAnAccountsOwnOnlyWhenNoOtherAccountMayWriteIt) {
    const std::optional<platform::Account> service = platform::Account{kService, kServiceGroup};
    constexpr uid_t kOtherMember = 40003;
    const struct {
        const char* what;
        Writers writers;
        uid_t account;
        std::optional<platform::Account> service;
        bool own;
    } cases[] = {
        {"a member's alone, to the member",
         {kMember, kOtherGroup, false, false, false},
         kMember,
         service,
         true},
        {"a member's alone, without the service's account",
         {kMember, kOtherGroup, false, false, false},
         kMember,
         std::nullopt,
         true},
        {"a member's alone, to another member",
         {kMember, kOtherGroup, false, false, false},
         kOtherMember,
         service,
         false},
        {"a member's, open to everyone", {kMember, kOtherGroup, false, true, false}, kMember, service, false},
        {"a member's, its group may write",
         {kMember, kOtherGroup, true, false, false},
         kMember,
         service,
         false},
        {"a member's, an access list names others",
         {kMember, kOtherGroup, false, false, true},
         kMember,
         service,
         false},
        {"a member's and the service's group",
         {kMember, kServiceGroup, true, false, false},
         kMember,
         service,
         false},
        {"root's and the service's group, to the service's account",
         {0, kServiceGroup, true, false, false},
         kService,
         service,
         true},
        {"the service account's and its group's, to it",
         {kService, kServiceGroup, true, false, false},
         kService,
         service,
         true},
        {"root's and the service's group, to a member of it",
         {0, kServiceGroup, true, false, false},
         kMember,
         service,
         false},
        {"root's and the service's group, open to everyone, to the service's account",
         {0, kServiceGroup, true, true, false},
         kService,
         service,
         false},
        {"root's alone, to root", {0, 0, false, false, false}, 0, service, false},
    };
    // Read together: a folder is an account's own when that account owns it and nobody else may
    // write it. It is also the service account's own when root or that account owns it and only
    // the service's group may write as well. A member of that group, root, or any folder open to
    // others is refused.
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsAccountsOwnFolder(Of(c.writers), c.account, c.service), c.own) << c.what;
    // Every account and the named entries may write here, so both are listed after the owner,
    // joined by a comma.
    EXPECT_EQ(platform::FolderWritersWords(Of({0, 0, false, true, true})),
              "belongs to root and may be written by every account, the accounts its access lists name");
}
