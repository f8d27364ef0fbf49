#include "dialogs/SaveDataFileOrSay.h"

#include "engine/TaskServerTaskList.h"
#include "model/Globals.h"
#include "model/KeptDataFiles.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

namespace {

bool Said(QWidget* parent, bool written, const QString& text) {
    if (!written)
        platform::ui::MessageBox(parent, text, platform::ui::MessageIcon::Stop);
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
    return Said(parent, SaveSystemOptions() != 0,
                QCoreApplication::translate("SaveDataFileOrSay", "Failed to save the options to %1!")
                    .arg(QString::fromStdString(SystemOptionsFilePath())));
}

bool SaveServerListOrSay(QWidget* parent) {
    return Said(
        parent, SaveServerList() != 0,
        QCoreApplication::translate("SaveDataFileOrSay", "Failed to save the saved connections to %1!")
            .arg(QString::fromStdString(ServerListFilePath())));
}
