#include "dialogs/AllUsersFolder.h"

#include "model/AppFolders.h"
#include "model/DataFolderMend.h"

#include <QCoreApplication>

#include <grp.h>
#include <unistd.h>

QString CommandLineText(const std::vector<std::vector<std::string>>& commands) {
    return QString::fromStdString(AdminCommandLine(commands));
}

bool IsBlockedInsideDataFolder(const std::string& commonBase, const std::string& blockedPath) {
    return IsInsideDataFolder(DataFolderBelow(commonBase), blockedPath);
}

QString AllUsersFolderRefusal(const std::string& commonBase, const QString& group) {
    const DataFolderAccess access = CheckDataFolderBelow(commonBase);
    if (access.usable)
        return {};
    if (IsBlockedInsideDataFolder(commonBase, access.blockedPath))
        return QCoreApplication::translate(
                   "AllUsersFolder",
                   "Dorvane cannot keep the data of all users in %1: this account may not enter or write "
                   "%2 in it. An administrator gives everything in the folder to the group %3 with:\n\n%4")
            .arg(QString::fromStdString(DataFolderBelow(commonBase)),
                 QString::fromStdString(access.blockedPath), group,
                 CommandLineText(ShareDataFolderCommands(commonBase, group.toStdString())));
    return QCoreApplication::translate(
               "AllUsersFolder",
               "Dorvane cannot keep the data of all users in %1: this account may not enter "
               "or write %2. An administrator prepares the folder once for the group %3 "
               "with:\n\n%4")
        .arg(QString::fromStdString(DataFolderBelow(commonBase)), QString::fromStdString(access.blockedPath),
             group, CommandLineText(PrepareDataFolderCommands(commonBase, group.toStdString())));
}

QString CurrentUserGroup() {
    group entry{};
    group* found = nullptr;
    char buffer[4096];
    if (getgrgid_r(getegid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->gr_name)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(getegid());
}
