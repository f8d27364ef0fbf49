/*
 * Builds the refusal that the "Work for" page shows when this account cannot use the data folder
 * of all users. CheckAllUsersFolder asks CheckDataFolderBelow whether that folder is usable. When
 * it is not, it picks one of two cases by whether the blocking path lies inside the folder, and
 * one of two wordings by whether the account may enter that path. Each case pairs a translated
 * reason with the administrator's commands, as CommandLineText writes them, and a closing note.
 * Text joins the three for a message box.
 */
#include "dialogs/AllUsersFolder.h"

#include "model/AppFolders.h"
#include "model/DataFolderMend.h"
#include "platform/ServiceAccount.h"

#include <QCoreApplication>

QString CommandLineText(const AdminCommands& commands) {
    // With "\n" as the separator each command stands on its own line, which the commands box then
    // shows one per line.
    return QString::fromStdString(AdminCommandLine(commands, "\n"));
}

bool IsBlockedInsideDataFolder(const std::string& commonBase, const std::string& blockedPath) {
    // The path is tested against DataFolderBelow(commonBase), the data folder itself, not against
    // the base.
    return IsInsideDataFolder(DataFolderBelow(commonBase), blockedPath);
}

QString AllUsersFolderRefusal::Text() const {
    // Emptiness rests on the reason alone, so a refusal with no reason gives no text even when its
    // other fields hold some.
    if (IsEmpty())
        return {};
    // The reason and the commands always take part. The afterwards text joins only when it is
    // non-empty, so the text never ends in blank lines.
    QStringList parts{reason, commands};
    if (!afterwards.isEmpty())
        parts << afterwards;
    // Three parts give "reason\n\ncommands\n\nafterwards"; two give "reason\n\ncommands".
    return parts.join(QStringLiteral("\n\n"));
}

AllUsersFolderRefusal CheckAllUsersFolder(const std::string& commonBase, const QString& user) {
    // A usable folder returns the empty refusal, which IsEmpty reports and the view hides.
    const DataFolderAccess access = CheckDataFolderBelow(commonBase);
    if (access.usable)
        return {};
    const std::string group = platform::kServiceAccountName;
    const QString folder = QString::fromStdString(DataFolderBelow(commonBase));
    const QString blocked = QString::fromStdString(access.blockedPath);
    // A folder the account may enter is one it may not write.
    const bool mayEnter = MayEnterFolder(access.blockedPath);
    // The folder is there but something inside it stops this account, so the commands give what it
    // holds to the group. The afterwards text lists what those commands leave to the owner of the
    // item or to root.
    if (IsBlockedInsideDataFolder(commonBase, access.blockedPath))
        return {
            (mayEnter ? QCoreApplication::translate(
                            "AllUsersFolder", "Dorvane cannot keep the data of all users in %1: this account "
                                              "may not write %2 in it. An administrator gives what the "
                                              "service made in the folder to the service's group %3 with:")
                      : QCoreApplication::translate(
                            "AllUsersFolder", "Dorvane cannot keep the data of all users in %1: this account "
                                              "may not enter or write %2 in it. An administrator gives what "
                                              "the service made in the folder to the service's group %3 "
                                              "with:"))
                .arg(folder, blocked, QString::fromStdString(group)),
            CommandLineText(ShareDataFolderCommands(commonBase, group)),
            QCoreApplication::translate(
                "AllUsersFolder", "They leave a folder or file of another account (a member's too) as it is "
                                  "and name it: its owner shares it (chmod 2770 for a folder, 660 for a "
                                  "file) or removes it, or root gives it to the group by hand if it "
                                  "belongs there.")};
    // Otherwise the commands prepare the folder itself and add `user` (%4) to the group. The group
    // only takes effect after the user logs out and in again, which the afterwards text says.
    return {
        (mayEnter ? QCoreApplication::translate(
                        "AllUsersFolder", "Dorvane cannot keep the data of all users in %1: this account may "
                                          "not write %2. An administrator prepares the folder once for the "
                                          "service's group %3 and adds %4 to that group with:")
                  : QCoreApplication::translate(
                        "AllUsersFolder", "Dorvane cannot keep the data of all users in %1: this account may "
                                          "not enter or write %2. An administrator prepares the folder once "
                                          "for the service's group %3 and adds %4 to that group with:"))
            .arg(folder, blocked, QString::fromStdString(group), user),
        CommandLineText(PrepareDataFolderCommands(commonBase, group, user.toStdString())),
        QCoreApplication::translate("AllUsersFolder",
                                    "Then log out and log in again, so that the new group takes effect.")};
}
