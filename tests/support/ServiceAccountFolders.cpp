/*
 * Prepares folders for tests in which dvnsvc, started as root, takes a service account. The
 * folders are opened for passing through and their trees are handed to the service account or
 * nobody. It also builds unshare command lines that bind a test folder over /var/lib, and
 * optionally test account files over /etc/passwd and /etc/group. It reads account file lines and
 * builds the account line dvnsvc is expected to print. The steps that need root return early when
 * the test does not run as root.
 */
#include "support/ServiceAccountFolders.h"

#include "platform/DropRights.h"
#include "support/Process.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Walks from the parent up to the root, stopping short of the root itself. Only levels that lack
// o+x get it, and their other mode bits are kept; a level that stat cannot read is skipped.
void OpenForPassing(const std::filesystem::path& folder) {
    for (std::filesystem::path above = folder.parent_path(); !above.empty() && above != above.root_path();
         above = above.parent_path()) {
        struct stat info {};
        if (::stat(above.c_str(), &info) == 0 && (info.st_mode & S_IXOTH) == 0)
            ::chmod(above.c_str(), (info.st_mode & 07777) | S_IXOTH);
    }
}

// The writers of the folder, or of the deepest level of it that exists.
platform::FolderWriters WritersOf(std::filesystem::path folder) {
    platform::FolderWriters writers;
    // Climbs from the normalized path toward the root until a level opens as a directory. O_PATH
    // needs no read right and only gives a handle for ReadFolderWriters; the root check ends the
    // loop at "/", whose parent is itself.
    for (folder = folder.lexically_normal(); !folder.empty(); folder = folder.parent_path()) {
        const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            platform::ReadFolderWriters(fd, writers);
            ::close(fd);
            break;
        }
        if (folder == folder.root_path())
            break;
    }
    return writers;
}

} // namespace

void GiveToServiceAccount(const std::vector<std::string>& folders) {
    if (::geteuid() != 0)
        return;
    // The service's account where the system has it, else nobody: either alone may write the folders.
    platform::Account account{65534, 65534};
    if (const std::optional<platform::Account> service = platform::ServiceAccountOfSystem())
        account = *service;
    else if (const passwd* nobody = ::getpwnam("nobody"))
        account = {nobody->pw_uid, nobody->pw_gid};
    for (const std::string& folder : folders) {
        OpenForPassing(std::filesystem::path(folder).lexically_normal());
        ::lchown(folder.c_str(), account.uid, account.gid);
        std::error_code error;
        // The error_code form ends the walk at the first entry it cannot read instead of throwing.
        for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            ::lchown(it->path().c_str(), account.uid, account.gid);
    }
}

std::vector<std::string> InPrivateVarLib(const std::string& varLib, const std::vector<std::string>& argv,
                                         const std::string& accountFiles) {
    std::vector<std::string> command{"unshare", "--mount", "sh", "-c"};
    // The script takes $1 to $3 as varLib and the two account files, shifts them off and execs the
    // rest as the command; the "sh" after it becomes $0. Without account files the two extra paths
    // are still passed, then shifted away unused.
    command.push_back(accountFiles.empty()
                          ? "mount --bind \"$1\" /var/lib && shift 3 && exec \"$@\""
                          : "mount --bind \"$1\" /var/lib && mount --bind \"$2\" /etc/passwd && "
                            "mount --bind \"$3\" /etc/group && shift 3 && exec \"$@\"");
    command.insert(command.end(), {"sh", varLib, accountFiles + "etc/passwd", accountFiles + "etc/group"});
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

// Splits each line on ':' and returns the fields of the first line whose first field equals name,
// so "root:x:0:0" gives root, x, 0, 0. A trailing empty field is not returned, because getline
// does not produce one.
std::vector<std::string> AccountFileLine(const std::string& file, const std::string& name) {
    std::istringstream lines(ReadWholeFile(file));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream stream(line);
        for (std::string field; std::getline(stream, field, ':');)
            fields.push_back(field);
        if (!fields.empty() && fields[0] == name)
            return fields;
    }
    return {};
}

bool PrivateVarLibAvailable() {
    // Running "true" under unshare --mount shows whether a new mount namespace can actually be
    // made here, not just whether the process is root.
    return ::geteuid() == 0 && RunProcess({"unshare", "--mount", "true"}).exitCode == 0;
}

std::string ServiceAccountLine(const std::string& dataFolder) {
    if (::geteuid() != 0)
        return "";
    // Built from platform::AccountForRoot's description for the data folder and the writers of
    // that folder, or of its deepest level that exists.
    return "dvnsvc: runs the tasks of " + dataFolder + " as " +
           platform::AccountForRoot(dataFolder, WritersOf(dataFolder), false).description +
           ", never as root.\n";
}

} // namespace testsupport
