#include "app/TaskListSaveAs.h"

#include "app/CommandBoxes.h"
#include "app/TaskListFileNames.h"
#include "engine/TaskServerTaskList.h"
#include "model/Globals.h"
#include "platform/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("TaskListSaveAs", text);
}

} // namespace

QString ChooseTaskListFileToSave(QWidget* parent) {
    const QString proposed =
        QDir::home().filePath(QString::fromStdString(ProposedTaskListName(platform::Clock::Now())));
    return platform::ui::GetSaveFileName(parent, Tr("Save Task List As"), proposed, Tr("Task Files (*.tsk)"),
                                         QStringLiteral("tsk"));
}

bool SaveTaskListToFileAndSay(QWidget* parent, const QString& path) {
    if (IsKeptByTheProgram(path.toStdString(), g_strDataFolder)) {
        platform::ui::MessageBox(parent,
                                 Tr("%1 is a file Dorvane keeps for itself (its options, its saved servers, "
                                    "or the logs and histories of the tasks); a task list saved there would "
                                    "destroy it.\n\nPlease choose another file.")
                                     .arg(path),
                                 platform::ui::MessageIcon::Stop);
        return false;
    }
    const bool saved = SaveTaskList(path.toStdString()) != 0;
    ShowResult(parent, saved, Tr("Successfully saved the task list to a task file!"),
               Tr("Failed to save the task list to a task file!"));
    return saved;
}
