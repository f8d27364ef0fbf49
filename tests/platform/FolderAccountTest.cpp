// Root never works with its own rights in a folder another account may write: the account it takes
// instead, from the stat data of the folder and of what it holds.

#include "platform/FolderAccount.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

using platform::EntryOwner;
using testsupport::TempFolder;

namespace {

constexpr uid_t kMember = 40001;
constexpr gid_t kGroup = 40001;
constexpr platform::Account kNobody{65534, 65534};

// Builds the entry for the folder itself, always named data, so the cases only vary its owner,
// group and mode bits; S_IFDIR marks it as a folder.
EntryOwner Folder(uid_t uid, gid_t gid, mode_t mode) {
    return {"data", uid, gid, S_IFDIR | mode};
}

// What the rule decides, as text: "" keeps the runner's rights, else "UID:GID because PATH".
std::string Decision(uid_t runner, const std::vector<EntryOwner>& entries) {
    // kNobody is the account the rule can fall back to. A decision that drops rights reports both
    // the account taken and the path that made it drop them.
    const platform::FolderAccount rule = platform::AccountForFolder(runner, entries, kNobody);
    if (!rule.drop)
        return "";
    return std::to_string(rule.account.uid) + ":" + std::to_string(rule.account.gid) + " because " +
           rule.writablePath;
}

} // namespace

TEST(FolderAccount, WhoseRightsTheRunnerUsesAsATable) {
    const EntryOwner rootsFile{"data/tasks", 0, 0, S_IFREG | 0600};
    struct Case {
        const char* name;
        uid_t runner;
        std::vector<EntryOwner> entries;
        std::string decision;
    } cases[] = {
        {"root's private folder", 0, {Folder(0, 0, 0700), rootsFile}, ""},
        {"root's folder others may read", 0, {Folder(0, 0, 0755), {"data/Logs", 0, 0, S_IFDIR | 0755}}, ""},
        {"a runner that is not root keeps its rights", 1000, {Folder(0, kGroup, 02770)}, ""},
        {"the all-users folder, group-writable",
         0,
         {Folder(0, kGroup, 02770), rootsFile},
         "65534:40001 because data"},
        {"a group-writable sub-folder",
         0,
         {Folder(0, kGroup, 02750), {"data/Logs", 0, kGroup, S_IFDIR | 02770}},
         "65534:40001 because data/Logs"},
        {"a data file another account owns",
         0,
         {Folder(0, 0, 0700), {"data/tasks", kMember, kMember, S_IFREG | 0600}},
         "65534:65534 because data/tasks"},
        {"a link another account made",
         0,
         {Folder(0, kGroup, 0750), {"data/Logs", kMember, kGroup, S_IFLNK | 0777}},
         "65534:40001 because data/Logs"},
        {"a file everyone may write",
         0,
         {Folder(0, kGroup, 0750), {"data/x.log", 0, 0, S_IFREG | 0666}},
         "65534:40001 because data/x.log"},
        {"a folder of another account: its owner",
         0,
         {Folder(kMember, kGroup, 0700)},
         "40001:40001 because data"},
        {"root's own group counts as root's", 0, {Folder(0, 0, 0770), {"data/t", 0, 0, S_IFREG | 0660}}, ""},
        {"a link's own mode means nothing", 0, {Folder(0, 0, 0700), {"data/l", 0, 0, S_IFLNK | 0777}}, ""},
        {"a folder that cannot be looked at", 0, {}, ""},
    };
    // Read together: a group-writable folder or entry, or a world-writable file, gives nobody with
    // the folder's group. A data file owned by another account, in a folder of root's group, gives
    // nobody's own group. A folder another account owns gives that owner's uid and group. Root's
    // group counts as root's, a link owned by root is judged by its owner and not its mode, and no
    // entries at all keep root's rights.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decision(c.runner, c.entries), c.decision);
    }
}

// Everything below the folder is listed, the folder first; a link is listed as itself and what it
// points to is not looked into.
TEST(FolderAccount, TheFolderIsReadWithoutFollowingLinks) {
    TempFolder root;
    const std::string data = root.File("data");
    std::filesystem::create_directories(data + "/Logs");
    testsupport::WriteWholeFile(data + "/Logs/run.log", "log");
    std::filesystem::create_directories(root.File("elsewhere"));
    testsupport::WriteWholeFile(root.File("elsewhere/secret"), "secret");
    // A link inside data points to a folder outside it. The file in that folder must not appear in
    // the listing.
    std::filesystem::create_directory_symlink(root.File("elsewhere"), data + "/History");

    const std::vector<EntryOwner> entries = platform::ReadFolderOwners(data);
    std::vector<std::string> paths;
    for (const EntryOwner& entry : entries)
        paths.push_back(entry.path);
    ASSERT_FALSE(paths.empty());
    // The folder itself comes first.
    EXPECT_EQ(paths.front(), data);
    // Only the first place is fixed, so the rest is sorted before comparing.
    std::sort(paths.begin() + 1, paths.end());
    EXPECT_EQ(paths,
              (std::vector<std::string>{data, data + "/History", data + "/Logs", data + "/Logs/run.log"}));
    const auto link = std::find_if(entries.begin(), entries.end(),
                                   [&](const EntryOwner& entry) { return entry.path == data + "/History"; });
    ASSERT_NE(link, entries.end());
    // The entry describes the link itself, not the folder it points to.
    EXPECT_TRUE(S_ISLNK(link->mode));
    // A folder that does not exist gives an empty list, which the table above treats as keeping
    // the runner's rights.
    EXPECT_TRUE(platform::ReadFolderOwners(root.File("missing")).empty());
}
