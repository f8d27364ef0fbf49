#include "dialogs/SaveDataFileOrSay.h"

#include "dialogs/TaskTextBoundText.h"
#include "engine/CTaskServer.h"
#include "engine/RunnerStart.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFolderUse.h"
#include "model/KeptDataFiles.h"
#include "model/ServerListFile.h"
#include "model/SharedSettingsEdit.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "platform/ServiceAccount.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <vector>

namespace {

// "dorvane-edit, process 12 of the account ann" for the program that holds the data folder; the
// account tells who it is, as any process may call itself anything.
QString HolderWords(const platform::RunnerLock::Holder& holder) {
    QString words = QString::fromStdString(holder.name);
    if (holder.pid > 0)
        words += QCoreApplication::translate("SaveDataFileOrSay", ", process %1").arg(holder.pid);
    if (!holder.account.empty())
        words += QCoreApplication::translate("SaveDataFileOrSay", " of account %1")
                     .arg(QString::fromStdString(holder.account));
    return words;
}

// Why a file of the folder that root only shows is not written; what names what is not saved.
QString LeftUnwrittenText(const QString& what) {
    const QString account = QString::fromUtf8(platform::kServiceAccountName);
    if (CurrentFolderUse() == FolderUse::ShowsOthersFolder)
        return QCoreApplication::translate(
                   "SaveDataFileOrSay",
                   "Dorvane only shows the tasks of %1, which another account may write, "
                   "and changes nothing in it: %2 Make the folder yours alone to write, "
                   "then start Dorvane again.")
            .arg(QString::fromStdString(DataFolderPath()), what);
    return QCoreApplication::translate(
               "SaveDataFileOrSay", "Dorvane runs as root and changes nothing in %1, which the service's "
                                    "account %2 uses: %3 To change the tasks, start Dorvane as a member of "
                                    "the group %2.")
        .arg(QString::fromStdString(DataFolderPath()), account, what);
}

// The stop box of a failed save of path: why, when root leaves the folder as it is, else text.
bool Said(QWidget* parent, bool written, const std::string& path, const QString& text) {
    if (!written)
        platform::ui::MessageBox(parent,
                                 IsLeftUnwritten(path) ? LeftUnwrittenText(QCoreApplication::translate(
                                                             "SaveDataFileOrSay", "the change is not saved."))
                                                       : text,
                                 platform::ui::MessageIcon::Stop);
    return written;
}

} // namespace

bool SharedFileSaveSaid(QWidget* parent, const SharedFileSaveResult& result, const std::string& folder,
                        const std::string& path, const QString& failed) {
    const QString account = QString::fromUtf8(platform::kServiceAccountName);
    switch (result.outcome) {
    case SharedFileSave::Saved:
        return true;
    case SharedFileSave::NotWritten:
        return Said(parent, false, path, failed);
    case SharedFileSave::FolderHeld:
        platform::ui::MessageBox(
            parent,
            (platform::RunnerLock::IsRunnerOfThisFolder(result.holder, RunnerLockName(Runner::Service))
                 ? QCoreApplication::translate(
                       "SaveDataFileOrSay", "The service runs the tasks of %1 now, as the account %2: the "
                                            "change is not saved. Dorvane uses %3 as it is in the file now.")
                       .arg(QString::fromStdString(folder), account)
                 : QCoreApplication::translate(
                       "SaveDataFileOrSay", "Another program (%1) holds the data folder %2 now: the change "
                                            "is not saved. Dorvane uses %3 as it is in the file now.")
                       .arg(HolderWords(result.holder), QString::fromStdString(folder)))
                .arg(QString::fromStdString(path)),
            platform::ui::MessageIcon::Stop);
        return false;
    case SharedFileSave::ChangedElsewhere:
        break;
    }
    platform::ui::MessageBox(
        parent,
        QCoreApplication::translate("SaveDataFileOrSay",
                                    "Another program (another member of the group %2) has changed %1 since "
                                    "Dorvane read it: the change is not saved. Dorvane uses the file as it "
                                    "is now; make the change again to save it over that.")
            .arg(QString::fromStdString(path), account),
        platform::ui::MessageIcon::Stop);
    return false;
}

namespace {

// The stop box of a save of the options or the saved connections at path (model/SharedSettingsEdit.h)
// that wrote nothing: another program holds the folder of all users or changed the file, so the
// program took the file as it is; else it failed (text).
bool SharedSettingSaid(QWidget* parent, const SharedFileSaveResult& result, const std::string& path,
                       const QString& failed) {
    return SharedFileSaveSaid(parent, result, DataFolderPath(), path, failed);
}

// Why a change of the tasks of all users is not saved; the program only shows them from now on.
QString SharedListNotSavedText(const SharedListSaveResult& result) {
    const QString account = QString::fromUtf8(platform::kServiceAccountName);
    if (result.outcome == SharedListSave::ServiceRuns)
        return QCoreApplication::translate(
                   "SaveDataFileOrSay",
                   "The service runs the tasks of %1 now, as the account %2: the change is "
                   "not saved, and Dorvane only shows the tasks from now on. To change "
                   "them, have the service stopped and start Dorvane again.")
            .arg(QString::fromStdString(DataFolderPath()), account);
    if (result.outcome == SharedListSave::OtherHolds)
        return QCoreApplication::translate(
                   "SaveDataFileOrSay",
                   "Another program (%1) holds the data folder %2 now: the change is not "
                   "saved, and Dorvane only shows the tasks from now on. Start Dorvane again to change "
                   "the tasks as they are now.")
            .arg(HolderWords(result.holder), QString::fromStdString(DataFolderPath()));
    return QCoreApplication::translate(
               "SaveDataFileOrSay",
               "Another program (another member of the group %2, or the service) has "
               "changed the task list %1 since Dorvane read it: the change is not saved, "
               "and Dorvane only shows the tasks from now on. Start Dorvane again to change "
               "the tasks as they are now.")
        .arg(QString::fromStdString(TaskListFilePath()), account);
}

// The tasks of all users that this program edits: written under the folder's lock, only over the
// file this program read (engine/SharedTaskListEdit.h).
// notSaved: the stop box's text when the file cannot be written.
bool SaveSharedTaskListOrSay(QWidget* parent, const QString& notSaved) {
    const SharedListSaveResult result = SaveSharedTaskList();
    switch (result.outcome) {
    case SharedListSave::Saved:
        return true;
    case SharedListSave::NotWritten:
        platform::ui::MessageBox(parent, notSaved, platform::ui::MessageIcon::Stop);
        return false;
    case SharedListSave::ServiceRuns:
    case SharedListSave::OtherHolds:
    case SharedListSave::ChangedElsewhere:
        break;
    }
    // Nothing more is written over what the service or another member holds.
    EndSharedTaskListEdit();
    ShowAllUsersTasksOnly(result.outcome == SharedListSave::ServiceRuns);
    platform::ui::MessageBox(parent, SharedListNotSavedText(result), platform::ui::MessageIcon::Stop);
    return false;
}

// Saves the task list; true when written, else the stop box (notSaved when the file cannot be
// written).
bool SaveTaskListOrSayWhy(QWidget* parent, const QString& notSaved) {
    if (EditsAllUsersTaskList())
        return SaveSharedTaskListOrSay(parent, notSaved);
    if (SaveTaskList(TaskListFilePath()) != 0)
        return true;
    platform::ui::MessageBox(parent, notSaved, platform::ui::MessageIcon::Stop);
    return false;
}

// Why the tasks shown cannot be saved for a bound of the task list, after a space; empty when they
// are within every bound.
QString OverBoundReason() {
    const QString reason = TasksOverBoundText(g_TaskServer.GetTaskCopies());
    return reason.isEmpty() ? reason : QStringLiteral(" ") + reason;
}

} // namespace

bool SaveTaskListOrSay(QWidget* parent) {
    return SaveTaskListOrSayWhy(parent, TaskListNotSavedText());
}

bool SaveTaskRemovalOrSay(QWidget* parent) {
    return SaveTaskListOrSayWhy(parent, TaskRemovalNotSavedText());
}

QString TaskRemovalNotSavedText() {
    const std::string path = TaskListFilePath();
    if (IsLeftUnwritten(path) || IsUnreadDataFile(path))
        return TaskListNotSavedText();
    return QCoreApplication::translate("SaveDataFileOrSay",
                                       "Failed to save the task list %1! The file still holds the deleted "
                                       "tasks, and their logs and histories are kept.")
               .arg(QString::fromStdString(path)) +
           OverBoundReason();
}

QString TaskListNotSavedText() {
    const QString path = QString::fromStdString(TaskListFilePath());
    if (IsLeftUnwritten(TaskListFilePath()))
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
                         .arg(path) +
                     OverBoundReason();
}

QString TaskListNotSavedText(std::size_t removals) {
    const std::string path = TaskListFilePath();
    if (removals == 0 || IsLeftUnwritten(path) || IsUnreadDataFile(path))
        return TaskListNotSavedText();
    const QString file = QString::fromStdString(path);
    return (removals == 1 ? QCoreApplication::translate("SaveDataFileOrSay",
                                                        "Failed to save the task list %1! The removal of 1 "
                                                        "task is not saved: the file still holds it.")
                                .arg(file)
                          : QCoreApplication::translate("SaveDataFileOrSay",
                                                        "Failed to save the task list %1! The removal of %2 "
                                                        "tasks is not saved: the file still holds them.")
                                .arg(file, QString::number(removals))) +
           OverBoundReason();
}

bool SaveSystemOptionsOrSay(QWidget* parent) {
    return SharedSettingSaid(
        parent, SaveSharedSetting(SharedSetting::Options), SystemOptionsFilePath(),
        QCoreApplication::translate("SaveDataFileOrSay", "Failed to save the options to %1!")
            .arg(QString::fromStdString(SystemOptionsFilePath())));
}

bool SaveServerListOrSay(QWidget* parent) {
    return SharedSettingSaid(
        parent, SaveSharedSetting(SharedSetting::Servers), ServerListFilePath(),
        QCoreApplication::translate("SaveDataFileOrSay", "Failed to save the saved connections to %1!")
            .arg(QString::fromStdString(ServerListFilePath())));
}
