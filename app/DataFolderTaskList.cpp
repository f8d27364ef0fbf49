/*
 * Saves the task list into the data folder's tasks_pro.tsk. When the save does not reach the file,
 * it shows a stop box saying why: either the file could not be read at the start and is not
 * written over, or the write itself failed.
 */
#include "app/DataFolderTaskList.h"

#include "engine/TaskServerTaskList.h"
#include "model/Globals.h"
#include "model/UnreadDataFiles.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

std::string DataFolderTaskListPath() {
    // The name is appended directly, so g_strDataFolder must end in a separator.
    return g_strDataFolder + "tasks_pro.tsk";
}

bool SaveTaskListOrSay(QWidget* parent) {
    // SaveTaskList gives a nonzero result when the file was written.
    if (SaveTaskList(DataFolderTaskListPath()) != 0)
        return true;
    platform::ui::MessageBox(parent, TaskListNotSavedText(), platform::ui::MessageIcon::Stop);
    return false;
}

QString TaskListNotSavedText() {
    const QString path = QString::fromStdString(DataFolderTaskListPath());
    // The same path is checked again: if it was unread at the start, the save was held back rather
    // than failed, and the text says so.
    return IsUnreadDataFile(DataFolderTaskListPath())
               ? QCoreApplication::translate(
                     "DataFolderTaskList",
                     "The task list %1 could not be read at the start and no copy of it "
                     "could be kept, so Dorvane does not write over it: the tasks shown "
                     "are not saved.")
                     .arg(path)
               : QCoreApplication::translate(
                     "DataFolderTaskList", "Failed to save the task list %1! The tasks shown are not in the "
                                           "file.")
                     .arg(path);
}
