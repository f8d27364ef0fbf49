// The paths of a run are looked at before it connects: a link on the way that another account owns,
// or that lies in a folder another account may write, refuses the run with one line naming the
// link; a data folder is reached only by a path no other account can move. The suite runs as root;
// the other account is a bare uid (testsupport::kMember).

#include "engine/RefusedLinks.h"

#include "platform/FolderBelow.h"
#include "support/AnotherAccount.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::kMember;

namespace {

// A link of the owner's to target at path.
void Link(const std::string& target, const std::string& path, uid_t owner) {
    fs::create_directory_symlink(target, path);
    ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0) << path;
}

// root's folder "root" (its file "f", its folder "sub" holding "g", root's link "rootLink" and the
// member's link "membersLink" to "sub", the member's link "membersFileLink" to "f") and the member's
// folder "member" (its folder "data", its link "toSub" to root's "sub").
std::string Tree(const testsupport::TempFolder& temp) {
    const std::string r = temp.Folder();
    testsupport::OwnedFolder(r + "root/sub", 0, 0, 0755);
    testsupport::OwnedFile(r + "root/f", 0, 0, 0644);
    testsupport::OwnedFile(r + "root/sub/g", 0, 0, 0644);
    Link(r + "root/sub", r + "root/rootLink", 0);
    Link(r + "root/sub", r + "root/membersLink", kMember);
    fs::create_symlink(r + "root/f", r + "root/membersFileLink");
    EXPECT_EQ(::lchown((r + "root/membersFileLink").c_str(), kMember, kMember), 0);
    testsupport::OwnedFolder(r + "member/data", kMember, kMember, 0700);
    Link(r + "root/sub", r + "member/toSub", kMember);
    testsupport::OwnedFolder(r + "member", kMember, kMember, 0755);
    return r;
}

} // namespace

TEST(RefusedLinks, TheLineNamesTheLink) {
    EXPECT_EQ(RefusedLinkLine("/srv/backups"),
              "Refused to go through the link /srv/backups: another account owns it or may replace it!");
}

// A file the run writes is replaced, never followed: only the links on the way to its folder count.
// A file it reads is followed when it is a link, and judged as one.
TEST(RefusedLinks, AFileToWriteIsJudgedOnTheWayAndAFileToReadAlsoItself) {
    testsupport::TempFolder temp;
    const std::string r = Tree(temp);
    const struct {
        std::string path;
        std::string onTheWay; // RefusedLinkOnTheWayTo
        std::string toFile;   // RefusedLinkToFile
    } cases[] = {
        {r + "root/f", "", ""},
        {r + "root/sub/g", "", ""},
        {r + "root/rootLink/g", "", ""},
        {r + "root/membersLink/g", r + "root/membersLink", r + "root/membersLink"},
        {r + "root/membersFileLink", "", r + "root/membersFileLink"},
        {r + "member/toSub/g", r + "member/toSub", r + "member/toSub"},
        {r + "root/missing", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RefusedLinkOnTheWayTo(c.path), c.onTheWay) << c.path;
        EXPECT_EQ(RefusedLinkToFile(c.path), c.toFile) << c.path;
    }
}

// A data folder is reached only through levels no other account may move or replace; missing
// levels are made. The problem says which level or link, or the error; the folder reached is the
// one the path names.
TEST(RefusedLinks, ADataFolderIsReachedOnlyByAPathNoOtherAccountCanMove) {
    testsupport::TempFolder temp;
    const std::string r = Tree(temp);
    const std::string movable =
        " may be moved or replaced by other accounts; the data folder is never reached through it";
    const struct {
        std::string folder;
        std::string problem;
        std::string reached; // the folder reached, when there is no problem
        bool error = false;  // the problem is the error of opening it, which the opening leaves to errno
    } cases[] = {
        {r + "root/sub", "", r + "root/sub"},
        {r + "root/rootLink/", "", r + "root/sub"},
        {r + "root/made/deeper", "", r + "root/made/deeper"},
        {r + "member/data", r + "member/data" + movable, ""},
        {r + "member/new", r + "member/new" + movable, ""},
        {r + "member/toSub", r + "member/toSub" + movable, ""},
        {r + "root/membersLink/", RefusedLinkLine(r + "root/membersLink"), ""},
        {r + "root/f/x", r + "root/f/x: " + std::strerror(ENOTDIR), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        struct stat reached {};
        EXPECT_EQ(MovableLevelProblem(c.folder, &reached), c.problem);
        std::string problem;
        const platform::FolderHandle opened(OpenUnmovableFolderOrProblem(c.folder, problem));
        EXPECT_EQ(opened.IsOpen(), c.problem.empty());
        EXPECT_EQ(problem, c.error ? "" : c.problem);
        if (c.reached.empty())
            continue;
        struct stat named {};
        ASSERT_EQ(::stat(c.reached.c_str(), &named), 0);
        EXPECT_EQ(reached.st_ino, named.st_ino);
        EXPECT_EQ(reached.st_dev, named.st_dev);
    }
    EXPECT_FALSE(fs::exists(r + "member/new")) << "nothing is made behind a level another account may move";
}
