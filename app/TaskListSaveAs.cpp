/*
 * Runs the Save As picker and the save of the task list. ChooseTaskListFileToSave proposes a dated
 * name in the home folder and hands TaskListSaveAsRefusal to the picker as its check.
 * SaveTaskListToFileAndSay runs the same check again before writing, then saves through
 * SaveTaskListCopy and reports the result. A failure is explained with errno as captured right
 * after the save.
 */
#include "app/TaskListSaveAs.h"

#include "app/CommandBoxes.h"
#include "app/TaskListFileNames.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFolderUse.h"
#include "model/KeptDataFiles.h"
#include "platform/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("TaskListSaveAs", text);
}

// Why a save into path failed; error is errno right after it.
QString SaveFailureReason(const std::string& path, int error) {
    // These rules are checked before errno, so a path the program declines to write is explained
    // by its rule; with no such rule and no errno, a general sentence is used.
    if (IsLeftUnwritten(path))
        return Tr("Dorvane runs as root and writes nothing into the folder of the service's account.");
    if (IsUnreadDataFile(path))
        return Tr("The file could not be read at the start, and Dorvane does not write over it.");
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) + QLatin1Char('.')
                      : Tr("The file could not be written.");
}

} // namespace

QString ChooseTaskListFileToSave(QWidget* parent) {
    const QString proposed =
        QDir::home().filePath(QString::fromStdString(ProposedTaskListName(platform::Clock::Now())));
    return platform::ui::GetSaveFileName(parent, Tr("Save Task List As"), proposed, Tr("Task Files (*.tsk)"),
                                         QStringLiteral("tsk"), TaskListSaveAsRefusal);
}

QString TaskListSaveAsRefusal(const QString& path) {
    const std::string file = path.toStdString();
    // The order is kept file, shown task list, link, then file type, so a kept file is refused
    // even if it holds a task list.
    if (IsKeptByTheProgram(file, DataFolderPath()))
        return Tr("%1 is a file Dorvane keeps for itself (its options, its saved servers, or the logs and "
                  "histories of the tasks); a task list saved there would destroy it.\n\nPlease choose "
                  "another file.")
            .arg(path);
    if (IsShownTaskListFile(file))
        return Tr("%1 is the task list of the data folder, whose tasks Dorvane does not run here: Save As "
                  "never writes over it.\n\nPlease choose another file.")
            .arg(path);
    std::error_code error;
    // symlink_status sees the link itself; on error the type is none, which gets the
    // not-a-task-list text unless IsTaskListFile accepts the file.
    const std::filesystem::file_type type = std::filesystem::symlink_status(file, error).type();
    if (type == std::filesystem::file_type::symlink)
        return Tr("%1 is a link, and Save As does not replace a link: saved there, the tasks would take the "
                  "link's place, not the file it leads to.\n\nPlease choose the file itself, or a new name.")
            .arg(path);
    // An empty string means the save is allowed: the file is not there, or it is a task list.
    if (type == std::filesystem::file_type::not_found || IsTaskListFile(file))
        return {};
    return Tr("%1 is not a task list, and Save As replaces only a task list: saved there, the tasks would "
              "destroy that file.\n\nPlease choose another file, or a new name.")
        .arg(path);
}

bool SaveTaskListToFileAndSay(QWidget* parent, const QString& path) {
    // The check runs here too, so the rules hold for every caller and for a file changed since it
    // was picked.
    if (const QString refused = TaskListSaveAsRefusal(path); !refused.isEmpty()) {
        platform::ui::MessageBox(parent, refused, platform::ui::MessageIcon::Stop);
        return false;
    }
    // errno is cleared so that 0 after the save means no error was set, and the general failure
    // sentence is shown.
    errno = 0;
    const bool saved = SaveTaskListCopy(path.toStdString()) != 0;
    // Read at once, before building texts and showing the box can change errno.
    const int error = errno;
    ShowResult(
        parent, saved, Tr("Successfully saved the task list to %1!").arg(path),
        Tr("Failed to save the task list to %1! %2").arg(path, SaveFailureReason(path.toStdString(), error)));
    return saved;
}
