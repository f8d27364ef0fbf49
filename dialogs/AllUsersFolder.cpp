#include "dialogs/AllUsersFolder.h"

#include "model/AppFolders.h"
#include "platform/ServiceAccount.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

QString ShellQuoted(const QString& word) {
    static const QString plain =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:+,@%");
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return plain.contains(c); }))
        return word;
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

QString CommandLineText(const std::vector<std::vector<std::string>>& commands) {
    QStringList lines;
    for (const std::vector<std::string>& argv : commands) {
        QStringList words{QStringLiteral("sudo")};
        for (const std::string& word : argv)
            words << ShellQuoted(QString::fromStdString(word));
        lines << words.join(u' ');
    }
    return lines.join(QStringLiteral(" &&\n"));
}

bool IsBlockedInsideDataFolder(const std::string& commonBase, const std::string& blockedPath) {
    const std::string data = DataFolderBelow(commonBase);
    return blockedPath.size() > data.size() && blockedPath.starts_with(data);
}

QString AllUsersFolderRefusal::Text() const {
    if (IsEmpty())
        return {};
    QStringList parts{reason, commands};
    if (!afterwards.isEmpty())
        parts << afterwards;
    return parts.join(QStringLiteral("\n\n"));
}

AllUsersFolderRefusal CheckAllUsersFolder(const std::string& commonBase, const QString& user) {
    const DataFolderAccess access = CheckDataFolderBelow(commonBase);
    if (access.usable)
        return {};
    const std::string group = platform::kServiceAccountName;
    const QString folder = QString::fromStdString(DataFolderBelow(commonBase));
    const QString blocked = QString::fromStdString(access.blockedPath);
    if (IsBlockedInsideDataFolder(commonBase, access.blockedPath))
        return {QCoreApplication::translate(
                    "AllUsersFolder", "Dorvane cannot keep the data of all users in %1: this account may "
                                      "not enter or write %2 in it. An administrator gives everything in "
                                      "the folder to the service's group %3 with:")
                    .arg(folder, blocked, QString::fromStdString(group)),
                CommandLineText(ShareDataFolderCommands(commonBase, group)),
                {}};
    return {QCoreApplication::translate(
                "AllUsersFolder", "Dorvane cannot keep the data of all users in %1: this account may not "
                                  "enter or write %2. An administrator prepares the folder once for the "
                                  "service's group %3 and adds %4 to that group with:")
                .arg(folder, blocked, QString::fromStdString(group), user),
            CommandLineText(PrepareDataFolderCommands(commonBase, group, user.toStdString())),
            QCoreApplication::translate(
                "AllUsersFolder", "Then log out and log in again, so that the new group takes effect.")};
}
