// A runner knows the data folder of all users however its path is spelled: by name (absolute,
// without "." and repeated '/', before the folder is made too), never by a name with "..", and by
// the folder itself (device and inode) once it exists, also through a link. The base of all users
// is pointed at a temporary folder, so no root is needed.

#include "model/AllUsersDataFolder.h"

#include "model/AppFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The base of all users points at a folder of the test for as long as it lives.
class AllUsersBase {
public:
    explicit AllUsersBase(const std::string& base) { OverrideCommonAppDataFolder(base); }
    ~AllUsersBase() { OverrideCommonAppDataFolder({}); }
    AllUsersBase(const AllUsersBase&) = delete;
    AllUsersBase& operator=(const AllUsersBase&) = delete;
};

struct Case {
    const char* name;
    std::string folder;
    bool allUsers;
};

void Expect(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(IsAllUsersDataFolder(c.folder), c.allUsers) << c.name << ": " << c.folder;
}

} // namespace

TEST(AllUsersDataFolder, IsKnownByItsNameBeforeItIsMadeButNeverByANameWithDotDot) {
    testsupport::TempFolder temp;
    const std::string base = temp.Folder() + "base/";
    const AllUsersBase pointed(base);
    const std::string allUsers = DataFolderBelow(base);
    ASSERT_FALSE(fs::exists(allUsers));
    Expect({
        {"as the program spells it", allUsers, true},
        {"without the final '/'", allUsers.substr(0, allUsers.size() - 1), true},
        {"with repeated '/' and '.'", temp.Folder() + "/base//./" + allUsers.substr(base.size()), true},
        {"with \"..\" that leads back to it", base + "x/../" + allUsers.substr(base.size()), false},
        {"the folder above it", fs::path(allUsers).parent_path().parent_path().string(), false},
        {"below another base", DataFolderBelow(temp.Folder() + "other"), false},
        {"a folder below it", allUsers + "Data/", false},
        {"nothing", "", false},
    });
}

TEST(AllUsersDataFolder, IsKnownOnceMadeAsTheSameFolderReachedThroughALinkOrDotDot) {
    testsupport::TempFolder temp;
    const std::string base = temp.Folder() + "base/";
    const AllUsersBase pointed(base);
    const std::string allUsers = DataFolderBelow(base);
    fs::create_directories(allUsers);
    const std::string inside = allUsers.substr(base.size()); // "Vantorel Software/MySQL/Dorvane/"
    // A copy of the same names below another base, and links to each.
    const std::string other = temp.Folder() + "other/";
    fs::create_directories(DataFolderBelow(other));
    fs::create_directory_symlink(allUsers, temp.File("toAllUsers"));
    fs::create_directory_symlink(DataFolderBelow(other), temp.File("toOther"));
    // A link in the base whose ".." leads into the other base: the name reads as the all-users
    // folder, the folder reached is the other one.
    fs::create_directories(other + "sub");
    fs::create_directory_symlink(other + "sub", base + "away");
    Expect({
        {"as the program spells it", allUsers, true},
        {"with \"..\" that leads back to it", base + "x/../" + inside, false},
        {"with \"..\" through a real folder", base + "Vantorel Software/../" + inside, true},
        {"through a link to it", temp.File("toAllUsers"), true},
        {"through a link to it, with a final '/'", temp.File("toAllUsers") + "/", true},
        {"the same names below another base", DataFolderBelow(other), false},
        {"through a link to the other one", temp.File("toOther"), false},
        {"with \"..\" after a link that leads elsewhere", base + "away/../" + inside, false},
        {"a folder below it", allUsers + "Data", false},
    });
}
