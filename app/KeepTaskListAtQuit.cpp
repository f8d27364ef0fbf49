#include "app/KeepTaskListAtQuit.h"

#include "app/TaskListSaveAs.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "engine/TaskServerTaskList.h"
#include "model/TaskListFileFormat.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

bool TaskListSafeInDataFolder() {
    return SaveTaskList(TaskListFilePath()) != 0 || TaskListFileHoldsTheTasks(TaskListFilePath());
}

TaskListAtQuit KeepTaskListAtQuit(QWidget* parent, const std::function<bool()>& ended) {
    if (TaskListSafeInDataFolder())
        return TaskListAtQuit::Saved;
    for (;;) {
        const int answer =
            platform::ui::MessageBox(parent, TaskListAtQuitQuestion(), platform::ui::MessageIcon::Stop,
                                     platform::ui::MessageButtons::RetrySaveAsDiscardCancel);
        if (ended())
            return TaskListAtQuit::Stay;
        switch (answer) {
        case platform::ui::IDRETRY:
            if (TaskListSafeInDataFolder())
                return TaskListAtQuit::Saved;
            break;
        case platform::ui::IDSAVEAS: {
            const QString chosen = ChooseTaskListFileToSave(parent);
            if (ended())
                return TaskListAtQuit::Stay;
            if (!chosen.isEmpty() && SaveTaskListToFileAndSay(parent, chosen))
                return TaskListAtQuit::SavedElsewhere;
            if (ended())
                return TaskListAtQuit::Stay;
            break;
        }
        case platform::ui::IDDISCARD:
            return TaskListAtQuit::Dropped;
        default:
            return TaskListAtQuit::Stay;
        }
    }
}

QString TaskListAtQuitQuestion() {
    return TaskListNotSavedText() +
           QCoreApplication::translate(
               "KeepTaskListAtQuit",
               "\n\nRetry: save it there again (after making room, for example).\n"
               "Save As: save the tasks into a file you choose; Load From brings them back.\n"
               "Discard: quit without them; the tasks made or changed since the last save are lost.\n"
               "Cancel: go back to Dorvane.");
}
