/*
 * Decides in three steps: the all-users data folder is reported as such without opening it;
 * otherwise the folder is opened with OpenUnmovableFolderOrProblem, which puts any problem with
 * the path into the words; then the writers are read from the open handle and judged.
 */
#include "engine/FolderOtherWriters.h"

#include "engine/RefusedLinks.h"
#include "model/AllUsersDataFolder.h"
#include "platform/DropRights.h"
#include "platform/FolderBelow.h"
#include "platform/FolderWriters.h"
#include "platform/ServiceAccount.h"
#include "platform/TrustedPath.h"

#include <optional>
#include <unistd.h>

SOtherWriters OtherWritersOf(const std::string& folder) {
    SOtherWriters found;
    if (IsAllUsersDataFolder(folder)) {
        found.others = OtherWriters::AllUsers;
        return found;
    }
    const platform::FolderHandle opened(OpenUnmovableFolderOrProblem(folder, found.words));
    platform::FolderWriters writers;
    if (found.words.empty() && opened.IsOpen() && platform::ReadFolderWriters(opened.Fd(), writers)) {
        // A folder the runner's account alone may write holds what the account's tasks read.
        const std::optional<platform::Account> service = platform::ServiceAccountOfSystem();
        // For the account's own folder, what is still reported is any entry that is not the
        // account's; a folder others may write is reported with its writers.
        if (platform::IsAccountsOwnFolder(writers, ::geteuid(), service) ||
            (writers.OwnerAlone() && writers.owner == ::geteuid()))
            found.words =
                platform::EntryNotTheAccountsWords(opened.Fd(), folder, writers, ::geteuid(), service);
        else if (!writers.OwnerAlone())
            found.words = folder + " " + platform::FolderWritersWords(writers);
    }
    found.others = found.words.empty() ? OtherWriters::None : OtherWriters::Some;
    return found;
}
