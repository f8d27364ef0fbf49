/*
 * Only a process running as root looks at the folder. The folder's owners and the nobody account
 * go to AccountForFolder, whose rule decides whether root's rights are given up. A failed drop is
 * logged and returned as the problem line, and a successful one is logged with the account taken.
 */
#include "model/DataFolderRights.h"

#include "model/Globals.h"
#include "model/ServiceLog.h"
#include "platform/DropRights.h"
#include "platform/FolderAccount.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

bool SettleDataFolderRights(const std::string& runner, std::string& problem) {
    if (::geteuid() != 0)
        return true; // nothing to give up, and no need to look through the folder
    std::string folder = g_strDataFolder;
    // Trailing slashes are cut ("/srv/d/" becomes "/srv/d"), but a lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const platform::FolderAccount rule = platform::AccountForFolder(
        ::geteuid(), platform::ReadFolderOwners(folder), platform::NobodyAccount());
    if (!rule.drop)
        return true;
    const std::string account =
        "uid " + std::to_string(rule.account.uid) + " and gid " + std::to_string(rule.account.gid);
    // On failure the line carries errno's text from the failed drop, and false tells the runner to
    // stop.
    if (!platform::DropRightsTo(rule.account)) {
        problem = runner + " did not start: other accounts may write " + rule.writablePath +
                  ", and root's rights could not be given up for " + account + " (" + std::strerror(errno) +
                  "). Run it as a member of the folder's group (User= and Group= of its systemd unit).";
        WriteServiceLog(problem);
        return false;
    }
    WriteServiceLog(runner + " runs the tasks of " + g_strDataFolder + " as " + account +
                    ", not as root: other accounts may write " + rule.writablePath + ".");
    return true;
}
