#include "app/TaskListSaveAs.h"

#include "app/CommandBoxes.h"
#include "app/TaskListFileNames.h"
#include "engine/TaskServerTaskList.h"
#include "platform/Clock.h"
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
    const bool saved = SaveTaskList(path.toStdString()) != 0;
    ShowResult(parent, saved, Tr("Successfully saved the task list to a task file!"),
               Tr("Failed to save the task list to a task file!"));
    return saved;
}
