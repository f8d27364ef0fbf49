#include "support/ServiceAccountFolders.h"

#include "platform/DropRights.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

gid_t GroupOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_gid : 0;
}

void OpenForPassing(const std::filesystem::path& folder) {
    for (std::filesystem::path above = folder.parent_path(); !above.empty() && above != above.root_path();
         above = above.parent_path()) {
        struct stat info {};
        if (::stat(above.c_str(), &info) == 0 && (info.st_mode & S_IXOTH) == 0)
            ::chmod(above.c_str(), (info.st_mode & 07777) | S_IXOTH);
    }
}

} // namespace

void GiveToServiceAccount(const std::vector<std::string>& folders) {
    if (::geteuid() != 0)
        return;
    for (const std::string& folder : folders) {
        const platform::Account account = platform::AccountForRoot(GroupOf(folder)).account;
        OpenForPassing(std::filesystem::path(folder).lexically_normal());
        ::lchown(folder.c_str(), account.uid, account.gid);
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            ::lchown(it->path().c_str(), account.uid, account.gid);
    }
}

std::string ServiceAccountLine(const std::string& dataFolder) {
    if (::geteuid() != 0)
        return "";
    return "dvnsvc: runs the tasks of " + dataFolder + " as " +
           platform::AccountForRoot(GroupOf(dataFolder)).description + ", never as root.\n";
}

} // namespace testsupport
