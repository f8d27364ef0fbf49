/*
 * Builds the translated messages about the tasks of all users from a few sentences, the service
 * account name and the data folder path. Each message includes the sentence on how the service is
 * started.
 */
#include "dialogs/ServiceRunsTasksTexts.h"

#include "model/DataFolderUse.h"
#include "platform/ServiceAccount.h"

#include <QCoreApplication>

namespace {

QString Text(const char* source) {
    return QCoreApplication::translate("ServiceRunsTasksTexts", source);
}

QString Account() {
    return QString::fromLatin1(platform::kServiceAccountName);
}

// How the service is started.
QString HowToStart() {
    return Text("An administrator starts it with \"systemctl enable --now dvnsvc\", or at the menu "
                "Tools->Service of Dorvane started as root.");
}

} // namespace

QString SharedTasksStartText() {
    // arg(a, b) puts the account in both %1 markers and the folder in %2. The note on changing
    // tasks follows after a blank line.
    return Text("Every member of the group %1 may change the tasks of %2, so only the service runs them, as "
                "the account %1: Dorvane shows them and runs none of them.")
               .arg(Account(), QString::fromStdString(DataFolderPath())) +
           QLatin1Char(' ') + HowToStart() + QStringLiteral("\n\n") +
           Text(
               "Change the tasks here while the service is stopped; while it runs, Dorvane only shows them.");
}

QString SharedTasksRunRefusedText() {
    // Here %1 is the folder and %2 the account, the reverse of the start text, so a translation
    // must keep each marker with its own number.
    return Text("Dorvane runs none of the tasks of %1: the service runs them, as the account %2, when they "
                "are due.")
               .arg(QString::fromStdString(DataFolderPath()), Account()) +
           QLatin1Char(' ') + HowToStart();
}

QString SharedTasksWorkForText() {
    return Text(
               "The tasks of all users run only in the service, as the account %1: Dorvane shows and changes "
               "them while the service is stopped and runs none of them.")
               .arg(Account()) +
           QLatin1Char(' ') + HowToStart();
}
