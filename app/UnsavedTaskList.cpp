#include "app/UnsavedTaskList.h"

#include "app/TaskDataFiles.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "engine/CTaskServer.h"
#include "engine/TaskServerTaskList.h"
#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/KeptDataFiles.h"
#include "model/TaskCodes.h"
#include "model/TaskListFileFormat.h"
#include "platform/FolderBelow.h"
#include "platform/TrustedPath.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("UnsavedTaskList", text);
}

void SayOnStandardError(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// Whether the folder of the kept tasks is the account's own (platform::KeptWhenOwnFolder), reached
// by a path no other account can redirect (platform::OpenUnmovableFolder; missing levels are made).
// Any other folder would hand the tasks, and their passwords, to another account, and let it choose
// what the next start offers: it neither takes nor gives tasks.
bool IsOwnStateFolder(const std::string& folder) {
    std::string refusedLink, movable;
    const platform::FolderHandle opened(
        platform::KeptWhenOwnFolder(platform::OpenUnmovableFolder(folder, refusedLink, movable)));
    return opened.IsOpen();
}

// A list kept before and not loaded since is not written over: its bytes stay beside it.
bool KeepEarlierList(const std::string& path) {
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found)
        return true;
    std::string bytes;
    return ReadDataFileBytes(path, bytes) && KeepCopyBeside(path, bytes);
}

// The tasks in place of the task server's, each one stopped (the server has not started).
void InstallTasks(std::vector<CTaskItem> tasks) {
    g_TaskServer.RemoveAllTasks();
    for (CTaskItem& task : tasks) {
        task.TASK_STATUS = TaskStatus::Stopped;
        g_TaskServer.AddTask(task);
    }
}

} // namespace

std::string UnsavedTaskListPath() {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    if (state && state[0] == '/')
        base = state;
    else if (home && home[0] == '/')
        base = std::string(home) + "/.local/state";
    else
        return {};
    return TaskListFileIn(base + "/Dorvane/");
}

bool KeepUnsavedTaskList() {
    const std::string path = UnsavedTaskListPath();
    const bool kept = !path.empty() && IsOwnStateFolder(std::filesystem::path(path).parent_path().string()) &&
                      KeepEarlierList(path) && SaveTaskListCopyCut(path) != 0;
    const QString dataFolderList = QString::fromStdString(TaskListFilePath());
    SayOnStandardError(kept ? Tr("dorvane: the task list could not be saved into %1; its tasks are kept in "
                                 "%2, which Dorvane offers to load at its next start.\n")
                                  .arg(dataFolderList, QString::fromStdString(path))
                            : Tr("dorvane: the task list could not be saved into %1 nor into %2; the tasks "
                                 "made or changed since the last save are lost.\n")
                                  .arg(dataFolderList, QString::fromStdString(path)));
    return kept;
}

void OfferUnsavedTaskList(QWidget* parent) {
    const std::string path = UnsavedTaskListPath();
    std::error_code error;
    if (path.empty() ||
        std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found ||
        !IsOwnStateFolder(std::filesystem::path(path).parent_path().string()) || !IsTaskListFile(path))
        return;
    // Read before the question, which says how many tasks a Yes brings (none empties the list).
    std::vector<CTaskItem> tasks;
    if (!ReadTaskListFile(path, tasks)) {
        platform::ui::MessageBox(
            parent, Tr("Failed to load the task list from %1!").arg(QString::fromStdString(path)),
            platform::ui::MessageIcon::Stop);
        return;
    }
    const int answer =
        platform::ui::MessageBox(parent, UnsavedTaskListQuestion(path, tasks.size()),
                                 platform::ui::MessageIcon::Question, platform::ui::MessageButtons::YesNo);
    if (answer != platform::ui::IDYES)
        return;
    // The data folder's list still holds the tasks whose removal the ended run could not save, with
    // their logs and histories: once the kept list is saved in its place they go, as a saved removal
    // takes them (a file a kept task names stays). A list that is not saved keeps them.
    const std::vector<CTaskItem> replaced = g_TaskServer.GetTaskCopies();
    InstallTasks(std::move(tasks));
    if (SaveTaskListOrSay(parent)) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        DeleteTaskFiles(replaced, g_TaskServer.GetTaskCopies());
    }
}

QString UnsavedTaskListQuestion(const std::string& path, std::size_t taskCount) {
    const QString file = QString::fromStdString(path);
    const QString kept =
        taskCount == 0 ? Tr("the task list was kept in %1, which holds no task (every task had been "
                            "deleted).\n\nDo you want to load it now? It empties the task list: every task "
                            "shown is removed.")
                             .arg(file)
        : taskCount == 1 ? Tr("the tasks were kept in %1, which holds 1 task.\n\nDo you want to load it "
                              "now? It replaces the tasks shown.")
                               .arg(file)
                         : Tr("the tasks were kept in %1, which holds %2 tasks.\n\nDo you want to load them "
                              "now? They replace the tasks shown.")
                               .arg(file, QString::number(taskCount));
    return Tr("When Dorvane was last ended, its task list could not be saved into its data folder; %1\n\nNo "
              "leaves the file as it is, and Dorvane asks again at its next start.")
        .arg(kept);
}
