#include "dialogs/SaveDataFileOrSay.h"

#include "engine/TaskServerTaskList.h"
#include "model/Globals.h"
#include "model/KeptDataFiles.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "model/UnwrittenDataFolder.h"
#include "platform/ServiceAccount.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

namespace {

// Why a file of the folder that root only shows is not written; what names what is not saved.
QString LeftUnwrittenText(const QString& what) {
    const QString account = QString::fromUtf8(platform::kServiceAccountName);
    return QCoreApplication::translate(
               "SaveDataFileOrSay", "Dorvane runs as root and changes nothing in %1, which the service's "
                                    "account %2 uses: %3 To change the tasks, start Dorvane as a member of "
                                    "the group %2.")
        .arg(QString::fromStdString(g_strDataFolder), account, what);
}

// The stop box of a failed save of path: why, when root leaves the folder as it is, else text.
bool Said(QWidget* parent, bool written, const std::string& path, const QString& text) {
    if (!written)
        platform::ui::MessageBox(parent,
                                 IsInUnwrittenDataFolder(path)
                                     ? LeftUnwrittenText(QCoreApplication::translate(
                                           "SaveDataFileOrSay", "the change is not saved."))
                                     : text,
                                 platform::ui::MessageIcon::Stop);
    return written;
}

} // namespace

bool SaveTaskListOrSay(QWidget* parent) {
    if (SaveTaskList(TaskListFilePath()) != 0)
        return true;
    platform::ui::MessageBox(parent, TaskListNotSavedText(), platform::ui::MessageIcon::Stop);
    return false;
}

QString TaskListNotSavedText() {
    const QString path = QString::fromStdString(TaskListFilePath());
    if (IsInUnwrittenDataFolder(TaskListFilePath()))
        return LeftUnwrittenText(
            QCoreApplication::translate("SaveDataFileOrSay", "the tasks shown are not saved."));
    return IsUnreadDataFile(TaskListFilePath())
               ? QCoreApplication::translate(
                     "SaveDataFileOrSay", "The task list %1 could not be read at the start and no copy of it "
                                          "could be kept, so Dorvane does not write over it: the tasks shown "
                                          "are not saved.")
                     .arg(path)
               : QCoreApplication::translate(
                     "SaveDataFileOrSay", "Failed to save the task list %1! The tasks shown are not in the "
                                          "file.")
                     .arg(path);
}

bool SaveSystemOptionsOrSay(QWidget* parent) {
    return Said(parent, SaveSystemOptions() != 0, SystemOptionsFilePath(),
                QCoreApplication::translate("SaveDataFileOrSay", "Failed to save the options to %1!")
                    .arg(QString::fromStdString(SystemOptionsFilePath())));
}

bool SaveServerListOrSay(QWidget* parent) {
    return Said(
        parent, SaveServerList() != 0, ServerListFilePath(),
        QCoreApplication::translate("SaveDataFileOrSay", "Failed to save the saved connections to %1!")
            .arg(QString::fromStdString(ServerListFilePath())));
}
