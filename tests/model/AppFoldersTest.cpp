#include "model/AppFolders.h"
#include "model/DataFolder.h"
#include "model/DataFolderMend.h"
#include "platform/AtomicFile.h"
#include "support/AnotherAccount.h"
#include "support/DataFiles.h"
#include "support/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

TEST(AppFolders, DataFolderLiesThreeLevelsBelowTheBase) {
    TempFolder base;
    EXPECT_EQ(DataFolderBelow(base.Folder()), base.Folder() + "Vantorel Software/MySQL/Dorvane/");
    EXPECT_EQ(DataFolderBelow(base.Path().string()), base.Folder() + "Vantorel Software/MySQL/Dorvane/");
    ASSERT_TRUE(CreateDataFolderBelow(base.Folder()));
    struct stat info {};
    ASSERT_EQ(::stat(DataFolderBelow(base.Folder()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(AppFolders, UserBaseFollowsXdgDataHomeAndIsMadeWhenMissing) {
    TempFolder home;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string saved = savedXdg ? savedXdg : "";
    const std::string xdg = home.Folder() + "data/home";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    EXPECT_EQ(GetUserAppDataFolder(), xdg + "/");
    EXPECT_TRUE(std::filesystem::is_directory(xdg));
    ::setenv("XDG_DATA_HOME", "relative/not/used", 1);
    const char* savedHome = std::getenv("HOME");
    const std::string savedHomeText = savedHome ? savedHome : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    EXPECT_EQ(GetUserAppDataFolder(), home.Folder() + ".local/share/");
    ::setenv("HOME", savedHomeText.c_str(), 1);
    if (savedXdg)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

using testsupport::AsAccount;

namespace {

// The data folder below `base` as this process sees it.
std::string BlockedPath(const std::string& base) {
    const DataFolderAccess access = CheckDataFolderBelow(base);
    EXPECT_EQ(access.usable, access.blockedPath.empty());
    return access.blockedPath;
}

// BlockedPath as the throwaway account uid:gid kOrdinaryId.
constexpr uid_t kOrdinaryId = 4242;
std::string BlockedPathForOrdinaryUser(const std::string& base) {
    return AsAccount(kOrdinaryId, kOrdinaryId, [&] {
        const DataFolderAccess access = CheckDataFolderBelow(base);
        return access.usable ? std::string() : access.blockedPath;
    });
}

// A folder of root's below root (both opened to other accounts to look into, as /var/lib is).
std::string OpenFolderBelow(const TempFolder& root, const std::string& name, unsigned mode = 0755) {
    std::filesystem::permissions(root.Path(), std::filesystem::perms(0755));
    const std::string folder = root.Folder() + name;
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms(mode));
    return folder;
}

int RunAsRoot(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& word : argv)
        args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void MakeEntry(const std::string& path, uid_t uid, gid_t gid, unsigned mode, bool folder) {
    if (folder)
        std::filesystem::create_directory(path);
    else
        WriteWholeFile(path, "bytes of " + path);
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

} // namespace

TEST(AppFolders, DataFolderAccessNamesWhatStopsIt) {
    TempFolder root;
    const std::string fresh = root.Folder() + "fresh/", missing = root.Folder() + "missing/",
                      fileInWay = root.Folder() + "file/", dataIsFile = root.Folder() + "data/";
    for (const std::string& base : {fresh, fileInWay, dataIsFile})
        std::filesystem::create_directories(base);
    WriteWholeFile(fileInWay + "Vantorel Software", "not a folder");
    ASSERT_TRUE(CreateDataFolderBelow(dataIsFile));
    WriteWholeFile(DataFolderBelow(dataIsFile) + "Data", "not a folder");

    EXPECT_EQ(BlockedPath(fresh), "");
    EXPECT_FALSE(std::filesystem::exists(fresh + "Vantorel Software")) << "the check makes nothing";
    EXPECT_EQ(BlockedPath(missing), missing);
    EXPECT_EQ(BlockedPath(fileInWay), fileInWay + "Vantorel Software");
    EXPECT_EQ(BlockedPath(dataIsFile), DataFolderBelow(dataIsFile) + "Data");
}

// /var/lib as an ordinary user sees it: a folder of root's it may not write. The commands an
// administrator is told to run make the data folder usable for the group, a data file the service's
// account keeps private still stops it, and the commands that share the folder give that file to the
// group.
TEST(AppFolders, AnOrdinaryUserCanUseTheAllUsersFolderOnceTheCommandsPreparedIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another account needs root";
    TempFolder root;
    const std::string open = OpenFolderBelow(root, "open/", 0777);
    if (!BlockedPathForOrdinaryUser(open).empty())
        GTEST_SKIP() << "the temporary folder " << root.Folder() << " is closed to other accounts";
    const std::string common = OpenFolderBelow(root, "var-lib/");

    EXPECT_EQ(BlockedPath(common), "") << "root may write it";
    EXPECT_EQ(BlockedPathForOrdinaryUser(common), common);

    for (const AdminCommand& command : PrepareDataFolderCommands(common, std::to_string(kOrdinaryId)))
        ASSERT_EQ(RunAsRoot(command.argv), 0) << command.argv[0];
    const std::string data = DataFolderBelow(common);
    struct stat info {};
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 02770u);
    EXPECT_EQ(info.st_gid, kOrdinaryId);
    EXPECT_EQ(BlockedPathForOrdinaryUser(common), "");

    // What root's service, which runs as the service's account, wrote there before the folder was
    // shared: that account's and private. The commands that share the folder give it to the group, as
    // the program makes it there.
    const uid_t service = kOrdinaryId + 3;
    MakeEntry(data + "tasks_pro.tsk", service, service, 0600, false);
    EXPECT_EQ(BlockedPathForOrdinaryUser(common), data + "tasks_pro.tsk");
    EXPECT_EQ(BlockedPath(common), "");
    MakeEntry(data + "History", service, service, 0700, true);
    for (const AdminCommand& command :
         ShareDataFolderCommands(common, std::to_string(kOrdinaryId), std::to_string(service)))
        ASSERT_EQ(RunAsRoot(command.argv), 0) << command.argv[0];
    EXPECT_EQ(BlockedPathForOrdinaryUser(common), "");
    struct {
        std::string path;
        unsigned mode;
    } shared[] = {{data, 02770}, {data + "History", 02770}, {data + "tasks_pro.tsk", 0660}};
    for (const auto& entry : shared) {
        ASSERT_EQ(::stat(entry.path.c_str(), &info), 0) << entry.path;
        EXPECT_EQ(info.st_mode & 07777, entry.mode) << entry.path;
        EXPECT_EQ(info.st_gid, kOrdinaryId) << entry.path;
    }
}

// Two members of the group the all-users folder was prepared for: what the first one's program
// writes there (data files, sub-folders, their files) the second one's goes on writing.
TEST(AppFolders, EveryMemberOfTheGroupKeepsWritingTheAllUsersFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another account needs root";
    TempFolder root;
    const std::string common = OpenFolderBelow(root, "var-lib/");
    const gid_t group = kOrdinaryId;
    for (const AdminCommand& command : PrepareDataFolderCommands(common, std::to_string(group)))
        ASSERT_EQ(RunAsRoot(command.argv), 0) << command.argv[0];
    const std::string data = DataFolderBelow(common);

    // Each member writes what a run and a save write, and says what stopped it.
    auto work = [&](const std::string& who) {
        return [&, who] {
            const DataFolderAccess access = CheckDataFolderBelow(common);
            if (!access.usable)
                return "cannot use " + access.blockedPath;
            const testsupport::ScopedDataFolder folder(data);
            if (!CreateDataSubFolder("Logs") || !CreateDataSubFolder("History"))
                return std::string("cannot make a sub-folder");
            for (const char* file : {"tasks_pro.tsk", "Logs/task.log", "History/task.his"})
                if (!platform::ReplaceFile(data + file, who))
                    return std::string("cannot write ") + file;
            return std::string("wrote");
        };
    };
    EXPECT_EQ(AsAccount(kOrdinaryId + 1, group, work("first")), "wrote");
    EXPECT_EQ(AsAccount(kOrdinaryId + 2, group, work("second")), "wrote");
    EXPECT_EQ(ReadWholeFile(data + "Logs/task.log"), "second");
}

namespace {

// The words of text, split at its spaces.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The parts one after the other.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> words;
    for (const std::vector<std::string>& part : parts)
        words.insert(words.end(), part.begin(), part.end());
    return words;
}

} // namespace

// How a command shows when a comparison fails: its joint to the one before, then its words.
void PrintTo(const AdminCommand& command, std::ostream* out) {
    *out << (command.onlyAfterSuccess ? "&&" : ";");
    for (const std::string& word : command.argv)
        *out << " " << word;
}

// The commands the Work for page and docs/service.md show, for /var/lib and the service's group: the
// data folder given to root and closed, only when the system has the service's account; then, each
// whatever the ones before it did, and none entering another file system: the folders the group may
// write or the service owns closed from the top down (any other is skipped with all it holds), the
// service's files given to the group one by one, what the group cannot use listed, the folders
// opened again from the bottom up one by one; preparing runs them too, after making the folder, and
// then adds the user to the group when one is named, whatever they did.
TEST(AppFolders, PrepareAndShareCommandsAreTheseArgumentVectors) {
    using Commands = AdminCommands;
    constexpr bool kWhateverBefore = false;
    const std::string data = "/var/lib/Vantorel Software/MySQL/Dorvane";
    const std::string anotherAccounts = "Left as it was, since it belongs to another account: %p\\n";
    const std::string anotherName = "Left as it was, since it has another name too: %p\\n";
    const Commands share{
        {{"find", data, "-maxdepth", "0", "-user", "dvnsvc", "-quit"}},
        {{"chown", "-h", "root:dvnsvc", data}},
        {{"chmod", "03700", data}},
        {Joined({{"find", data},
                 Split("-xdev -type d ! ( -user root -group dvnsvc -perm 03700 -o -user dvnsvc ) -prune -o "
                       "-type d -exec chown -h root:dvnsvc {} ; -exec chmod 03700 {} ;")}),
         kWhateverBefore},
        {Joined(
             {{"find", data},
              Split("-xdev -type d ! ( -user root -group dvnsvc -perm 03700 ) -prune -o ! -type d -links 1 "
                    "-user dvnsvc -exec chown -h root:dvnsvc {} ; -type f -exec chmod 00660 {} ;")}),
         kWhateverBefore},
        {Joined(
             {{"find", data},
              Split("-xdev -type d ! ( -user root -group dvnsvc -perm 03700 ) -prune ! ( -group dvnsvc -perm "
                    "-00070 ) -printf"),
              {anotherAccounts},
              Split("-o ! -type d -links +1 -printf"),
              {anotherName},
              Split("-o ! -type d ! -user dvnsvc ! ( -group dvnsvc -perm -00060 ) -printf"),
              {anotherAccounts}}),
         kWhateverBefore},
        {Joined({{"find", data},
                 Split("-xdev -ignore_readdir_race -depth -type d -user root -group dvnsvc -perm 03700 -exec "
                       "chmod 02770 {} ;")}),
         kWhateverBefore}};
    Commands prepare{
        {{"install", "-d", "-m", "755", "/var/lib/Vantorel Software", "/var/lib/Vantorel Software/MySQL"}},
        {{"install", "-d", "-m", "2770", "-g", "dvnsvc", data}}};
    prepare.insert(prepare.end(), share.begin(), share.end());
    Commands prepareForAnn = prepare;
    prepareForAnn.push_back({{"usermod", "-aG", "dvnsvc", "ann"}, kWhateverBefore});
    const struct {
        const char* name;
        Commands made;
        Commands expected;
    } cases[] = {
        {"share", ShareDataFolderCommands("/var/lib/", "dvnsvc"), share},
        {"share, base without a slash", ShareDataFolderCommands("/var/lib", "dvnsvc"), share},
        {"prepare", PrepareDataFolderCommands("/var/lib/", "dvnsvc"), prepare},
        {"prepare for a user", PrepareDataFolderCommands("/var/lib", "dvnsvc", "ann"), prepareForAnn},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.made, entry.expected) << entry.name;

    // For a group that is not the service's, no entry but the data folder itself is taken: find would
    // read its name as an account's that does not exist, or its number as another account's uid.
    const Commands other = ShareDataFolderCommands("/var/lib", "1234");
    for (const AdminCommand& command : other)
        EXPECT_EQ(std::count(command.argv.begin(), command.argv.end(), "-user"),
                  std::count(command.argv.begin(), command.argv.end(), "root")) // only "-user root"
            << command.argv.front();
    EXPECT_EQ(other.size(), share.size() - 3) << "no account to look for, no folder and no file given";
    EXPECT_EQ(other[1], (AdminCommand{{"chmod", "03700", data}}));
    EXPECT_FALSE(other[2].onlyAfterSuccess) << "the data folder is closed: the rest runs whatever happens";
}

namespace {

struct EntryState {
    std::string path;
    uid_t uid;
    gid_t gid;
    unsigned mode; // permission bits; a link's are not looked at
};

// The entry's owner and mode, a link as itself.
EntryState StateOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return {path, uid_t(-1), gid_t(-1), 0};
    return {path, info.st_uid, info.st_gid, S_ISLNK(info.st_mode) ? 0u : unsigned(info.st_mode & 07777)};
}

void ExpectStates(const std::vector<EntryState>& expected) {
    for (const EntryState& entry : expected) {
        const EntryState found = StateOf(entry.path);
        EXPECT_EQ(found.uid, entry.uid) << entry.path;
        EXPECT_EQ(found.gid, entry.gid) << entry.path;
        EXPECT_EQ(found.mode, entry.mode) << std::oct << entry.path;
    }
}

// A base of root's opened to other accounts, with the data folder made below it.
std::string BaseWithDataFolder(const TempFolder& root) {
    const std::string common = OpenFolderBelow(root, "var-lib/");
    EXPECT_TRUE(CreateDataFolderBelow(common));
    return common;
}

// Runs the share commands for the group and the service's account (by number) as root, each of
// which must end well, as in a chain an administrator types; what they printed.
std::string ShareAsRoot(const std::string& common, gid_t group, uid_t service) {
    std::string printed;
    for (const AdminCommand& command :
         ShareDataFolderCommands(common, std::to_string(group), std::to_string(service))) {
        const testsupport::ProcessResult ran = testsupport::RunProcess(command.argv);
        EXPECT_EQ(ran.exitCode, 0) << command.argv[0] << " " << command.argv.back() << ": "
                                   << ran.output.substr(0, 300);
        printed += ran.output;
    }
    return printed;
}

} // namespace

// What the service's account and the members of the group made in the data folder, and what a member
// may have put there: links (to a file and a folder outside it, one that leads nowhere), hard links to
// files of others (one another member keeps for the team elsewhere, one of root's), and, moved in by
// rename from a folder the member may write, private files of another account, of root's and of
// another member (the last two of the group, as a setgid folder of the group elsewhere makes them),
// a member's private folder of the group with a file, and a folder of another account holding a file
// and a folder of the group, and root's own private folders of the group. The share commands give
// what the service's account made to root and the group, folders 2770 and files 0660; every other
// entry stays byte for byte as it was (a folder with all it holds, never entered), and what the group
// cannot use is listed with the reason. What the program makes in the folder for a member (0660,
// 2770) is neither changed nor listed, nor is a member's link.
TEST(AppFolders, ShareCommandsGiveTheFolderToTheGroupAndNeverReachThroughALink) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to root and a group needs root";
    TempFolder root;
    const std::string common = BaseWithDataFolder(root);
    const std::string data = DataFolderBelow(common);
    const std::string outside = root.Folder() + "outside/";
    // The service's account is named to the commands by its uid, the number of the group, as dvnsvc
    // has its name.
    const uid_t service = kOrdinaryId, member = kOrdinaryId + 1, teamMate = kOrdinaryId + 2,
                stranger = kOrdinaryId + 5;
    const gid_t group = kOrdinaryId;
    MakeEntry(outside, stranger, stranger, 0705, true);
    MakeEntry(outside + "file", stranger, stranger, 0604, false);
    MakeEntry(outside + "folder", stranger, stranger, 0705, true);
    MakeEntry(outside + "folder/inner", stranger, stranger, 0600, false);
    MakeEntry(data + "tasks_pro.tsk", service, service, 0600, false);
    MakeEntry(data + "Logs", service, service, 0700, true);
    MakeEntry(data + "Logs/task.log", service, 0, 0600, false);
    MakeEntry(data + "Logs/made.log", member, group, 0660, false);
    MakeEntry(data + "History", member, group, 0777, true);
    MakeEntry(data + "History/task.his", member, group, 0644, false);
    MakeEntry(data + "History/own.his", member, group, 0600, false);
    MakeEntry(data + "History/Deeper", member, group, 04777, true); // a bit a folder's owner may set
    MakeEntry(data + "Data", member, group, 02770, true);
    MakeEntry(data + "Data/made.dat", member, group, 0660, false);
    const std::string links[] = {data + "Logs/to-a-file", data + "to-a-folder",
                                 data + "History/Deeper/nowhere"};
    std::filesystem::create_symlink(outside + "file", links[0]);
    std::filesystem::create_directory_symlink(outside + "folder", links[1]);
    std::filesystem::create_symlink(root.Folder() + "missing", links[2]);
    for (const std::string& link : links)
        ASSERT_EQ(::lchown(link.c_str(), member, group), 0) << link;
    MakeEntry(outside + "team", teamMate, group, 0640, false);
    MakeEntry(outside + "roots", 0, 0, 0600, false);
    const std::string hardLinks[] = {data + "Logs/team.his", data + "tasks_pro.tsk.bak"};
    ASSERT_EQ(::link((outside + "team").c_str(), hardLinks[0].c_str()), 0);
    ASSERT_EQ(::link((outside + "roots").c_str(), hardLinks[1].c_str()), 0);
    MakeEntry(outside + "theirs.his", stranger, stranger, 0600, false);
    MakeEntry(outside + "roots.log", 0, 0, 0600, false);
    MakeEntry(outside + "roots-dump.sql", 0, group, 0600, false);
    MakeEntry(outside + "teammates.his", teamMate, group, 0600, false);
    MakeEntry(outside + "theirs", stranger, stranger, 0755, true);
    MakeEntry(outside + "theirs/shared.tsk", stranger, group, 0640, false);
    MakeEntry(outside + "theirs/open", 0, group, 0777, true);
    MakeEntry(outside + "private", teamMate, group, 0700, true);
    MakeEntry(outside + "private/keys.his", teamMate, group, 0600, false);
    const std::string movedIn[] = {
        data + "Logs/theirs.his",       data + "Logs/roots.log",     data + "Theirs",
        data + "Logs/roots-dump.sql",   data + "Logs/teammates.his", data + "Logs/Private",
        data + "History/theirs-too.his"};
    std::filesystem::rename(outside + "theirs.his", movedIn[0]);
    std::filesystem::rename(outside + "roots.log", movedIn[1]);
    std::filesystem::rename(outside + "theirs", movedIn[2]);
    std::filesystem::rename(outside + "roots-dump.sql", movedIn[3]);
    std::filesystem::rename(outside + "teammates.his", movedIn[4]);
    std::filesystem::rename(outside + "private", movedIn[5]);
    MakeEntry(outside + "theirs-too.his", stranger, stranger, 0600, false);
    std::filesystem::rename(outside + "theirs-too.his", movedIn[6]);
    // Root's own private folder of the group, as root's mkdir makes one in a setgid folder.
    MakeEntry(data + "RootsOwn", 0, group, 02700, true);
    MakeEntry(data + "History/Deeper/RootsOwn", 0, group, 02700, true);

    const std::string printed = ShareAsRoot(common, group, service);

    ExpectStates({{data.substr(0, data.size() - 1), 0, group, 02770},
                  {data + "tasks_pro.tsk", 0, group, 0660},
                  {data + "Logs", 0, group, 02770},
                  {data + "Logs/task.log", 0, group, 0660},
                  {data + "Logs/made.log", member, group, 0660},
                  {data + "History", member, group, 0777},
                  {data + "History/task.his", member, group, 0644},
                  {data + "History/own.his", member, group, 0600},
                  {data + "History/Deeper", member, group, 04777},
                  {data + "History/Deeper/RootsOwn", 0, group, 02700},
                  {data + "RootsOwn", 0, group, 02700},
                  {data + "Data", member, group, 02770},
                  {data + "Data/made.dat", member, group, 0660},
                  {links[0], member, group, 0},
                  {links[1], member, group, 0},
                  {links[2], member, group, 0},
                  {outside, stranger, stranger, 0705},
                  {outside + "file", stranger, stranger, 0604},
                  {outside + "folder", stranger, stranger, 0705},
                  {outside + "folder/inner", stranger, stranger, 0600},
                  {outside + "team", teamMate, group, 0640},
                  {outside + "roots", 0, 0, 0600},
                  {movedIn[0], stranger, stranger, 0600},
                  {movedIn[1], 0, 0, 0600},
                  {movedIn[2], stranger, stranger, 0755},
                  {movedIn[2] + "/shared.tsk", stranger, group, 0640},
                  {movedIn[2] + "/open", 0, group, 0777},
                  {movedIn[3], 0, group, 0600},
                  {movedIn[4], teamMate, group, 0600},
                  {movedIn[5], teamMate, group, 0700},
                  {movedIn[5] + "/keys.his", teamMate, group, 0600},
                  {movedIn[6], stranger, stranger, 0600}});
    EXPECT_EQ(ReadWholeFile(outside + "file"), "bytes of " + outside + "file");
    EXPECT_EQ(ReadWholeFile(movedIn[0]), "bytes of " + outside + "theirs.his");
    std::vector<std::string> listed;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);)
        listed.push_back(line);
    std::sort(listed.begin(), listed.end());
    const std::string anotherAccounts = "Left as it was, since it belongs to another account: ";
    const std::string anotherName = "Left as it was, since it has another name too: ";
    // A folder left is not entered: what the member's History holds is not listed.
    std::vector<std::string> expected{anotherAccounts + data + "RootsOwn", anotherName + hardLinks[0],
                                      anotherName + hardLinks[1]};
    for (const std::string& path : movedIn)
        if (path != movedIn[6])
            expected.push_back(anotherAccounts + path);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

namespace {

// Makes the folder name in the folder at, as the program makes one there for a member (2770 of the
// member and the group), and opens it: one step of a descent that never names a whole path.
int MadeFolderAt(int at, const std::string& name, uid_t member, gid_t group) {
    if (::mkdirat(at, name.c_str(), 0700) != 0 ||
        ::fchownat(at, name.c_str(), member, group, AT_SYMLINK_NOFOLLOW) != 0 ||
        ::fchmodat(at, name.c_str(), 02770, 0) != 0)
        return -1;
    return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The commands as the text an administrator is shown, run by root's shell (where "sudo" runs its
// words as they are) in a mount namespace of its own: first setUp, shell commands that must end well
// (else the exit status is 99), then the commands, then report, whatever they did. In all three $1
// is the data folder.
testsupport::ProcessResult RunShownInShell(const AdminCommands& commands, const std::string& data,
                                           const std::string& setUp, const std::string& report) {
    const std::string script = "{ " + setUp + "; } || exit 99\nsudo() { \"$@\"; }\n" +
                               AdminCommandLine(commands, "\n") + "\n" + report;
    return testsupport::RunProcess(
        {"unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh", data});
}

} // namespace

// A member's folders nested so deep that a file of the service's account at the bottom has a path
// longer than the system takes: the command that gives that file cannot reach it, yet every command
// ends well, and every folder it closed is opened again. Then the commands as the text an
// administrator types, when a walk fails on an entry it cannot read (here the data folder bound
// again inside itself, a loop; a member's mount root may not look into fails alike), on a system
// without the service's account, and with another file system mounted inside: the folders closed are
// opened again, nothing is changed without the account, and the other file system is not entered.
TEST(AppFolders, ShareCommandsOpenEveryFolderAgainWhenAnEntryCannotBeReached) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to root and a group needs root";
    TempFolder root;
    const std::string common = BaseWithDataFolder(root);
    const std::string data = DataFolderBelow(common);
    const uid_t service = kOrdinaryId, member = kOrdinaryId + 1;
    const gid_t group = kOrdinaryId;
    MakeEntry(data + "tasks_pro.tsk", service, service, 0600, false);

    // Levels of 200 characters, then one that makes the path 100 short of the limit.
    const std::size_t deepest = PATH_MAX - 100;
    std::vector<int> folders{::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    std::size_t length = data.size();
    for (std::string name = "deep"; length < deepest;
         name = std::string(std::min<std::size_t>(200, deepest - length - 1), 'd')) {
        folders.push_back(MadeFolderAt(folders.back(), name, member, group));
        ASSERT_GE(folders.back(), 0) << "level " << folders.size();
        length += name.size() + 1;
    }
    const std::string far(255, 'f');
    ASSERT_GT(length + far.size(), std::size_t(PATH_MAX));
    const int file = ::openat(folders.back(), far.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::fchown(file, service, service), 0);
    ::close(file);

    ShareAsRoot(common, group, service);

    ExpectStates(
        {{data.substr(0, data.size() - 1), 0, group, 02770}, {data + "tasks_pro.tsk", 0, group, 0660}});
    for (std::size_t at = 1; at < folders.size(); ++at) {
        struct stat info {};
        ASSERT_EQ(::fstat(folders[at], &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 02770u) << "level " << at << " is closed";
        EXPECT_EQ(info.st_gid, group) << "level " << at;
    }
    EXPECT_EQ(::unlinkat(folders.back(), far.c_str(), 0), 0); // so that the folder can be removed by path
    for (const int folder : folders)
        ::close(folder);

    const std::string serviceId = std::to_string(service), groupId = std::to_string(group);
    const std::string absent = "dorvane-no-such-account";
    const struct {
        const char* name;
        std::string group, account; // the commands' for these
        std::string setUp;
        std::string report;   // shell commands run at the end, in the namespace
        std::string reported; // what they print
        bool shared;          // whether what the service's account made is given to the group
    } cases[] = {
        {"a walk meets a loop", groupId, serviceId, R"(mount --bind "$1" "$1/mine")", "", "", true},
        {"no such account", absent, absent, "true", "", "", false},
        {"another file system inside", groupId, serviceId,
         R"(mkdir "$1/mounted" && mount -t tmpfs -o mode=0700,uid=)" + serviceId + ",gid=" + serviceId +
             R"( none "$1/mounted" && install -o )" + serviceId + " -g " + serviceId +
             R"( -m 600 /dev/null "$1/mounted/tasks_pro.tsk")",
         R"(stat -c '%u:%g %a' "$1/mounted" "$1/mounted/tasks_pro.tsk")",
         "0:" + groupId + " 2770\n" + serviceId + ":" + serviceId + " 600\n", true},
    };
    for (const auto& entry : cases) {
        TempFolder another;
        const std::string base = BaseWithDataFolder(another);
        const std::string folder = DataFolderBelow(base);
        MakeEntry(folder + "History", service, service, 0700, true);
        MakeEntry(folder + "History/task.his", service, service, 0600, false);
        MakeEntry(folder + "mine", member, group, 02770, true);
        const std::string shown = folder.substr(0, folder.size() - 1);
        const std::vector<EntryState> before{StateOf(shown), StateOf(folder + "History"),
                                             StateOf(folder + "History/task.his"), StateOf(folder + "mine")};
        const testsupport::ProcessResult ran = RunShownInShell(
            ShareDataFolderCommands(base, entry.group, entry.account), shown, entry.setUp, entry.report);
        ASSERT_NE(ran.exitCode, 99) << entry.name << ": " << ran.output;
        EXPECT_TRUE(ran.output.ends_with(entry.reported)) << entry.name << ": " << ran.output;
        SCOPED_TRACE(entry.name);
        if (entry.shared)
            ExpectStates({{shown, 0, group, 02770},
                          {folder + "History", 0, group, 02770},
                          {folder + "History/task.his", 0, group, 0660},
                          before[3]});
        else
            ExpectStates(before);
    }
}

// The data folder of all users as root's service, which runs as the service's account (here the
// number of the group), left it before it was shared: the folders that account's and 0700, the
// runner's lock, its log and the task list that account's and 0600. Preparing the folder for the
// group makes all of it usable to a member, who then opens, writes and replaces them.
TEST(AppFolders, PreparingAFolderRootsServiceRanInMakesItUsableToTheGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another account needs root";
    TempFolder root;
    const std::string common = OpenFolderBelow(root, "var-lib/");
    ASSERT_TRUE(CreateDataFolderBelow(common));
    const std::string data = DataFolderBelow(common);
    for (const char* folder : {"Data", "Logs", "History"})
        MakeEntry(data + folder, kOrdinaryId, kOrdinaryId, 0700, true);
    for (const char* file : {"runner.lock", "service.log", "tasks_pro.tsk", "opt_pro.dll", "Logs/task.log"})
        MakeEntry(data + file, kOrdinaryId, kOrdinaryId, 0600, false);

    // For the group dvnsvc the commands take what the account dvnsvc made; here the account is named
    // by its number.
    for (const AdminCommand& command : PrepareDataFolderCommands(common, std::to_string(kOrdinaryId)))
        ASSERT_EQ(RunAsRoot(command.argv), 0) << command.argv[0] << " " << command.argv.back();
    for (const AdminCommand& command :
         ShareDataFolderCommands(common, std::to_string(kOrdinaryId), std::to_string(kOrdinaryId)))
        ASSERT_EQ(RunAsRoot(command.argv), 0) << command.argv[0] << " " << command.argv.back();

    EXPECT_EQ(BlockedPathForOrdinaryUser(common), "");
    const std::string used = AsAccount(kOrdinaryId + 1, kOrdinaryId, [&] {
        for (const char* file : {"runner.lock", "service.log", "Logs/task.log"})
            if (::access((data + file).c_str(), R_OK | W_OK) != 0)
                return std::string("cannot open ") + file;
        const testsupport::ScopedDataFolder folder(data);
        if (!CreateDataSubFolder("Data/Backups") || !platform::ReplaceFile(data + "tasks_pro.tsk", "tasks"))
            return std::string("cannot write");
        return std::string("used");
    });
    EXPECT_EQ(used, "used");
}
