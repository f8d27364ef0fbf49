#include "service/DefaultDataFolder.h"

#include "model/AppFolders.h"
#include "model/WorkForChoiceFile.h"
#include "platform/ServiceAccount.h"

#include <pwd.h>

namespace {

bool IsServiceAccount(uid_t user) {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    return ::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found &&
           std::string(found->pw_name) == platform::kServiceAccountName;
}

} // namespace

std::string DefaultServiceDataFolder(uid_t runningAs) {
    const bool allUsers =
        runningAs == 0 || IsServiceAccount(runningAs) || ReadWorkForChoice(GetUserConfigFolder()) != 0;
    return DataFolderBelow(allUsers ? GetCommonAppDataFolder() : GetUserAppDataFolder());
}
