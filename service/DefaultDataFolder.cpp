/*
 * Picks the all-users data folder for root, the service account or a nonzero Work-for choice, and
 * otherwise the user's own.
 */
#include "service/DefaultDataFolder.h"

#include "model/AppFolders.h"
#include "model/WorkForChoiceFile.h"
#include "platform/ServiceAccount.h"

std::string DefaultServiceDataFolder(uid_t runningAs) {
    const bool allUsers = runningAs == 0 || platform::IsServiceAccount(runningAs) ||
                          ReadWorkForChoice(GetUserConfigFolder()) != 0;
    return DataFolderBelow(allUsers ? GetCommonAppDataFolder() : GetUserAppDataFolder());
}
