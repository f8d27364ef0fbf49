/*
 * At quit, makes sure the task list reaches its file, or that the user chooses knowingly to quit
 * without it. A failed save leads to a loop on a stop box offering Retry, Save As, Discard and
 * Cancel, until a save works or the user gives up. KeepTaskListsAtQuit does this for the data
 * folder first. Only when that save worked, and there is another folder from Work For, does it
 * repeat this for that folder. The ended callback is checked after every box and file choice, so
 * if the quit was ended meanwhile it returns Stay at once.
 */
#include "app/KeepTaskListAtQuit.h"

#include "app/TaskListSaveAs.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "dialogs/WorkForTaskListAlong.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFolderUse.h"
#include "model/TaskListFileFormat.h"
#include "platform/ServiceAccount.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

namespace {

// Saves the task list into path; true when written, or when the file there holds the tasks already.
bool TaskListSafeIn(const std::string& path) {
    // A failed write still counts when the file already holds the same tasks, so the user is asked
    // nothing when nothing would be lost.
    return SaveTaskList(path) != 0 || TaskListFileHoldsTheTasks(path);
}

// Saves the task list by `save` (true when written); when that fails, asks `question` (of the save
// that failed) with Retry, Save As, Discard and Cancel, as KeepTaskListAtQuit says.
TaskListAtQuit KeepTaskListBy(QWidget* parent, const std::function<bool()>& save,
                              const std::function<QString()>& question, const std::function<bool()>& ended) {
    if (save())
        return TaskListAtQuit::Saved;
    // A failed Retry or Save As shows the box again with a newly built question. For the other
    // folder, this lets the latest refusal choose the text.
    for (;;) {
        const int answer = platform::ui::MessageBox(parent, question(), platform::ui::MessageIcon::Stop,
                                                    platform::ui::MessageButtons::RetrySaveAsDiscardCancel);
        // This is checked before acting on the answer, so nothing is saved if things ended while
        // the modal box was open.
        if (ended())
            return TaskListAtQuit::Stay;
        switch (answer) {
        case platform::ui::IDRETRY:
            if (save())
                return TaskListAtQuit::Saved;
            break;
        case platform::ui::IDSAVEAS: {
            const QString chosen = ChooseTaskListFileToSave(parent);
            if (ended())
                return TaskListAtQuit::Stay;
            // An empty choice means the file dialog was cancelled, and the box comes back.
            // SavedElsewhere means the data folder's file is still not written.
            if (!chosen.isEmpty() && SaveTaskListToFileAndSay(parent, chosen))
                return TaskListAtQuit::SavedElsewhere;
            if (ended())
                return TaskListAtQuit::Stay;
            break;
        }
        case platform::ui::IDDISCARD:
            return TaskListAtQuit::Dropped;
        // Cancel, and any other answer such as a closed box, keeps the program running.
        default:
            return TaskListAtQuit::Stay;
        }
    }
}

// The choices after the first sentence of a failed save's question; retry: what Retry says, when
// not the choice of a file that could not be written.
QString ChoicesText(const QString& discard, const QString& retry = {}) {
    // The Retry text fills %1 and the Discard text fills %2, both in one arg call.
    return QCoreApplication::translate(
               "KeepTaskListAtQuit", "\n\nRetry: %1\n"
                                     "Save As: save the tasks into a file you choose; Load From brings them "
                                     "back.\n"
                                     "Discard: %2\n"
                                     "Cancel: go back to Dorvane.")
        .arg(retry.isEmpty()
                 ? QCoreApplication::translate("KeepTaskListAtQuit",
                                               "save it there again (after making room, for example).")
                 : retry,
             discard);
}

} // namespace

bool TaskListSafeInDataFolder() {
    return TaskListSafeIn(TaskListFilePath());
}

TaskListAtQuit KeepTaskListAtQuit(QWidget* parent, std::size_t removals, const std::function<bool()>& ended) {
    // removals is captured by value, and the question is rebuilt each time the box is shown.
    return KeepTaskListBy(
        parent, TaskListSafeInDataFolder, [removals] { return TaskListAtQuitQuestion(removals); }, ended);
}

TaskListsAtQuit KeepTaskListsAtQuit(QWidget* parent, WorkForTaskListAlong& along, std::size_t removals,
                                    const std::function<bool()>& ended) {
    TaskListsAtQuit kept;
    kept.inDataFolder = KeepTaskListAtQuit(parent, removals, ended);
    // The other folder is tried only after the data folder saved. Saved elsewhere, Dropped or Stay
    // leave kept.along as TaskListsAtQuit sets it, and an empty DataFolder means there is no other
    // folder.
    if (kept.inDataFolder == TaskListAtQuit::Saved && !along.DataFolder().empty() && !ended())
        kept.along = KeepTaskListBy(
            parent, [&along] { return along.Save(); },
            [&along] { return TaskListAlongAtQuitQuestion(along.DataFolder(), along.LastRefusal()); }, ended);
    return kept;
}

// The Discard text depends on removals: with 0 nothing deleted comes back, and with more the
// deleted tasks stay in the file.
QString TaskListAtQuitQuestion(std::size_t removals) {
    // Without a save the file keeps the deleted tasks: they are back at the next start.
    return TaskListNotSavedText(removals) +
           ChoicesText(
               removals == 0
                   ? QCoreApplication::translate(
                         "KeepTaskListAtQuit",
                         "quit without them; the tasks made or changed since the last save are lost.")
                   : QCoreApplication::translate(
                         "KeepTaskListAtQuit",
                         "quit without saving; the deleted tasks stay in the file, and the tasks made "
                         "or changed since the last save are lost."));
}

QString TaskListAlongAtQuitQuestion(const std::string& newDataFolder, WorkForTaskListAlong::Refusal refusal) {
    const QString folder = QString::fromStdString(newDataFolder);
    const QString inUse = QString::fromStdString(DataFolderPath());
    const QString account = QString::fromUtf8(platform::kServiceAccountName);
    const QString discard =
        QCoreApplication::translate("KeepTaskListAtQuit",
                                    "quit; %1 keeps the task list it got when Work For was changed.")
            .arg(folder);
    // Each refusal has its own first sentence and Retry hint. None falls through to the text for a
    // plain failed write.
    switch (refusal) {
    case WorkForTaskListAlong::Refusal::FolderHeld:
        // The three values are filled by number, not by their order in the sentence, so %3 names
        // the service account even though it comes before %2.
        return QCoreApplication::translate(
                   "KeepTaskListAtQuit",
                   "The task list is not saved into %1, which Dorvane works in from its next start: the "
                   "service or another member of the group %3 is using that folder now. The tasks made or "
                   "changed since Work For was changed are in %2 only.")
                   .arg(folder, inUse, account) +
               ChoicesText(discard,
                           QCoreApplication::translate(
                               "KeepTaskListAtQuit",
                               "save it there again (once the other program has let the folder go)."));
    case WorkForTaskListAlong::Refusal::ChangedThere:
        return QCoreApplication::translate(
                   "KeepTaskListAtQuit",
                   "The task list is not saved into %1, which Dorvane works in from its next start: another "
                   "program (another member of the group %3, or the service) has changed the task list there "
                   "since Work For was changed, and Dorvane does not write over it. The tasks made or "
                   "changed "
                   "since Work For was changed are in %2 only.")
                   .arg(folder, inUse, account) +
               ChoicesText(discard,
                           QCoreApplication::translate(
                               "KeepTaskListAtQuit",
                               "save it there again (only over the task list Work For left there)."));
    case WorkForTaskListAlong::Refusal::None:
        break;
    }
    return QCoreApplication::translate(
               "KeepTaskListAtQuit",
               "Failed to save the task list into %1, which Dorvane works in from its next start! The tasks "
               "made or changed since Work For was changed are in %2 only.")
               .arg(folder, inUse) +
           ChoicesText(discard);
}
