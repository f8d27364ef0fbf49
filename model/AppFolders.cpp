#include "model/AppFolders.h"

#include "model/DataFileNames.h"
#include "platform/AtomicFile.h"
#include "platform/ServiceAccount.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::string s_commonOverride;

constexpr const char* kDataFolderLevels[] = {"Vantorel Software", "MySQL", "Dorvane"};

// What the share commands print for each entry they leave as it is.
constexpr const char kLeftHasAnotherName[] = "Left as it was, since it has another name too: ";
constexpr const char kLeftIsAnotherAccounts[] = "Left as it was, since it belongs to another account: ";

// The words of the parts, one after the other.
std::vector<std::string> Words(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> words;
    for (const std::vector<std::string>& part : parts)
        words.insert(words.end(), part.begin(), part.end());
    return words;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// With this process's effective user and groups.
bool MayAccess(const std::string& path, int mode) {
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

DataFolderAccess BlockedBy(const std::string& path) {
    return {false, path};
}

} // namespace

std::string GetProgramFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return WithSlash(exe.parent_path().string());
}

std::string GetUserAppDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string folder = xdg && xdg[0] == '/'
                             ? std::string(xdg)
                             : std::string(home && home[0] == '/' ? home : "") + "/.local/share";
    // Made when missing, as a fresh account may not have it yet.
    std::error_code error;
    if (std::filesystem::create_directories(folder, error))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return WithSlash(folder);
}

std::string GetUserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const std::string folder = xdg && xdg[0] == '/'
                                   ? std::string(xdg)
                                   : std::string(home && home[0] == '/' ? home : "") + "/.config";
    return WithSlash(folder) + "Dorvane/";
}

std::string GetCommonAppDataFolder() {
    return s_commonOverride.empty() ? std::string("/var/lib/") : s_commonOverride;
}

void OverrideCommonAppDataFolder(const std::string& folder) {
    s_commonOverride = WithSlash(folder);
}

std::string DataFolderBelow(const std::string& base) {
    std::string folder = WithSlash(base);
    for (const char* level : kDataFolderLevels)
        folder += std::string(level) + "/";
    return folder;
}

bool CreateDataFolderBelow(const std::string& base) {
    std::string folder = WithSlash(base);
    bool made = true;
    for (const char* level : kDataFolderLevels) {
        folder += level;
        made = platform::CreateFolder(folder);
        folder += '/';
    }
    return made;
}

const std::vector<std::string>& DataFolderFiles() {
    static const std::vector<std::string> names{TaskListFileIn(""), SystemOptionsFileIn(""),
                                                ServerListFileIn("")};
    return names;
}

DataFolderAccess CheckDataFolder(const std::string& dataFolder) {
    const std::string folder = WithSlash(dataFolder);
    if (!MayAccess(folder, R_OK | W_OK | X_OK))
        return BlockedBy(folder);
    for (const char* sub : kDataFolderSubFolders) {
        const std::string path = folder + sub;
        if (::access(path.c_str(), F_OK) == 0 && (!IsFolder(path) || !MayAccess(path, R_OK | W_OK | X_OK)))
            return BlockedBy(path);
    }
    std::vector<std::string> files = DataFolderFiles();
    // runner.lock is not looked at: the runner that holds the folder replaces what stands there and
    // cannot be opened (platform/RunnerLock.h).
    files.push_back(ServiceLogFileIn(""));
    for (const std::string& name : files) {
        const std::string path = folder + name;
        if (::access(path.c_str(), F_OK) == 0 && !MayAccess(path, R_OK | W_OK))
            return BlockedBy(path);
    }
    return {};
}

bool MayEnterFolder(const std::string& path) {
    return IsFolder(path) && MayAccess(path, X_OK);
}

DataFolderAccess CheckDataFolderBelow(const std::string& base) {
    std::string folder = WithSlash(base);
    if (!IsFolder(folder) || !MayAccess(folder, X_OK))
        return BlockedBy(folder);
    for (const char* level : kDataFolderLevels) {
        const std::string next = folder + level + "/";
        if (!IsFolder(next)) {
            const std::string entry = folder + level;
            if (::access(entry.c_str(), F_OK) == 0) // something else in its place
                return BlockedBy(entry);
            return MayAccess(folder, W_OK | X_OK) ? DataFolderAccess{} : BlockedBy(folder);
        }
        if (!MayAccess(next, X_OK))
            return BlockedBy(next);
        folder = next;
    }
    return CheckDataFolder(folder);
}

AdminCommands PrepareDataFolderCommands(const std::string& base, const std::string& group,
                                        const std::string& user) {
    const std::string maker = WithSlash(base) + kDataFolderLevels[0];
    const std::string mysql = maker + "/" + kDataFolderLevels[1];
    const std::string data = mysql + "/" + kDataFolderLevels[2];
    AdminCommands commands{{{"install", "-d", "-m", "755", maker, mysql}},
                           {{"install", "-d", "-m", "2770", "-g", group, data}}};
    for (AdminCommand& command : ShareDataFolderCommands(base, group))
        commands.push_back(std::move(command));
    // Added whatever the share commands did: an entry one of them could not read stops nothing.
    if (!user.empty())
        commands.push_back({{"usermod", "-aG", group, user}, false});
    return commands;
}

AdminCommands ShareDataFolderCommands(const std::string& base, const std::string& group) {
    // find reads any other group's name as an account's that may not exist, or a group's number as
    // another account's uid.
    return ShareDataFolderCommands(base, group,
                                   group == platform::kServiceAccountName ? group : std::string());
}

AdminCommands ShareDataFolderCommands(const std::string& base, const std::string& group,
                                      const std::string& serviceAccount) {
    std::string data = DataFolderBelow(base);
    data.pop_back();
    const std::string owner = "root:" + group;
    // Only the data folder and what the service's account made in it (root's service before the
    // folder was shared) are taken: a file's or a folder's group says nothing, since whatever is made in
    // any setgid folder of the group has it, and a member may move in there one of root's or of another
    // member's; what the program makes for a member is the group's already (0660, 2770). Every other
    // folder (a member's, another account's, root's) is skipped with all it holds (pruned), since its
    // owner may swap what it holds while the commands run, and left with its owner and bits.
    //
    // A member of the group may write a taken folder while the commands run, and chmod follows a link
    // that replaced what find saw. So every folder taken is first closed to everyone but root, from
    // the top down (each before find reads what it holds, one command at a time), and marked so by a
    // mode that nothing else makes (root's own private folders of the group are 02700, never 03700);
    // the files are then given while nobody else can rename anything, and the folders opened again
    // from the bottom up (each after everything below it). A file with another name besides (a hard
    // link) is one inode: giving it to the group would take it from its owner everywhere. What is left
    // that the group cannot use is listed, while still closed. Five digits, so that chmod also clears a
    // set-user-ID bit: the mode is exactly this. Each change is a command of its own (find's status
    // ignores it), so that an entry that cannot be changed (its path longer than the system takes,
    // say) never fails the walk. A walk still ends in failure on an entry it cannot read (a member's
    // mount that root may not look into, a folder a member renames or removes meanwhile), though it
    // goes on past it: so once the data folder is closed, each command runs whatever the ones before
    // it did, and the last one always opens again what they closed. No walk crosses into another file system
    // mounted inside (-xdev): a member's mount answers as its owner wants, at its owner's pace.
    const std::vector<std::string> closedByThem{"-user", "root", "-group", group, "-perm", "03700"};
    const std::vector<std::string> folderNotClosed =
        Words({{"-type", "d", "!", "("}, closedByThem, {")", "-prune"}});
    const std::string anotherName = std::string(kLeftHasAnotherName) + "%p\\n";
    const std::string anotherAccounts = std::string(kLeftIsAnotherAccounts) + "%p\\n";
    const bool service = !serviceAccount.empty();
    AdminCommands commands;
    // find stops at once on an account the system does not have, which would leave the folder
    // closed: so the first command asks find for the account, and without it the data folder is
    // neither taken nor closed. Every find after it names the account or the group, so it too stops
    // before it reads anything.
    if (service)
        commands.push_back({{"find", data, "-maxdepth", "0", "-user", serviceAccount, "-quit"}});
    commands.push_back({{"chown", "-h", owner, data}});
    commands.push_back({{"chmod", "03700", data}});
    const auto whateverBefore = [&](std::vector<std::string> argv) {
        commands.push_back({std::move(argv), false});
    };
    if (service) {
        whateverBefore(Words({{"find", data, "-xdev", "-type", "d", "!", "("},
                              closedByThem,
                              {"-o", "-user", serviceAccount, ")", "-prune", "-o", "-type", "d", "-exec",
                               "chown", "-h", owner, "{}", ";", "-exec", "chmod", "03700", "{}", ";"}}));
        whateverBefore(Words({{"find", data, "-xdev"},
                              folderNotClosed,
                              {"-o",           "!",     "-type", "d",     "-links", "1",  "-user",
                               serviceAccount, "-exec", "chown", "-h",    owner,    "{}", ";",
                               "-type",        "f",     "-exec", "chmod", "00660",  "{}", ";"}}));
    }
    const std::vector<std::string> notTheServices =
        service ? std::vector<std::string>{"!", "-user", serviceAccount} : std::vector<std::string>{};
    whateverBefore(Words(
        {{"find", data, "-xdev"},
         folderNotClosed,
         {"!",     "(", "-group", group, "-perm",   "-00070",    ")",  "-printf", anotherAccounts, "-o", "!",
          "-type", "d", "-links", "+1",  "-printf", anotherName, "-o", "!",       "-type",         "d"},
         notTheServices,
         {"!", "(", "-group", group, "-perm", "-00060", ")", "-printf", anotherAccounts}}));
    // find goes bottom up only without pruning: this one reads the folders left as they were too (an
    // entry their owner removes meanwhile is no error), but changes nothing there: only the commands
    // above make a folder of root's and the group's with the closed mode, and no other account can
    // move one (it may not write it, nor the folder it lies in).
    whateverBefore(Words({{"find", data, "-xdev", "-ignore_readdir_race", "-depth", "-type", "d"},
                          closedByThem,
                          {"-exec", "chmod", "02770", "{}", ";"}}));
    return commands;
}
