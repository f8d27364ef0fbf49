#include "dialogs/RunSystemOptions.h"

#include "dialogs/AllUsersFolder.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/CSystemOptionsWorkForPage.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "dialogs/SystemOptionsRules.h"
#include "dialogs/WorkForCopy.h"
#include "dialogs/WorkForTaskListAlong.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/AppFolders.h"
#include "model/DataFileFrame.h"
#include "model/DefaultBackupFolder.h"
#include "model/Globals.h"
#include "model/KeptDataFiles.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/VirtualKey.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// The task list of this data folder, or of the new one, that the new data folder uses.
enum class TaskListThere { Ours, Theirs };

// Asked when the new data folder holds a task list already: the user's list goes there (the one
// there kept beside it), the one there is used, or (Cancel, also Escape and the close box) nothing.
std::optional<TaskListThere> AskWhichTaskList(QWidget* parent, const std::string& newDataFolder) {
    std::string theirs;
    ReadDataFileBytes(newDataFolder + "tasks_pro.tsk", theirs);
    const std::string keptAs = CopyNameBeside(newDataFolder + "tasks_pro.tsk", theirs);
    switch (platform::ui::MessageBox(
        parent,
        WorkForTaskListQuestion(newDataFolder, g_strDataFolder,
                                std::filesystem::path(keptAs).filename().string()),
        platform::ui::MessageIcon::Question, platform::ui::MessageButtons::YesNoCancel)) {
    case platform::ui::IDYES:
        return TaskListThere::Ours;
    case platform::ui::IDNO:
        return TaskListThere::Theirs;
    default:
        return std::nullopt;
    }
}

// The data files of this data folder copied into the new one where it lacks them: the task list
// as it stands (saved first, not the last saved file) and the options, whose backup folder, left
// at its default below this data folder, follows the new data folder. A task list there is
// replaced only when the user chose so. A task list that cannot be saved first is said. True when
// the task list there is the user's afterwards.
bool TakeDataFilesAlong(QWidget* parent, const SSystemOptions& options, const std::string& newDataFolder,
                        TaskListThere taskList) {
    // The tasks of all users edited here were saved at each change.
    if (!IsSharedTaskListEdited() && SaveTaskList(TaskListFilePath()) == 0)
        platform::ui::MessageBox(
            parent,
            QCoreApplication::translate("RunSystemOptions",
                                        "Failed to save the task list %1! The tasks shown "
                                        "are not in the file, so %2 does not get them.")
                .arg(QString::fromStdString(TaskListFilePath()), QString::fromStdString(newDataFolder)),
            platform::ui::MessageIcon::Stop);
    bool ours = taskList == TaskListThere::Ours;
    if (ours && std::filesystem::exists(newDataFolder + "tasks_pro.tsk") &&
        !ReplaceDataFileKeepingCopy(g_strDataFolder, newDataFolder, "tasks_pro.tsk")) {
        ours = false;
        platform::ui::MessageBox(
            parent,
            QCoreApplication::translate(
                "RunSystemOptions", "Dorvane cannot put your task list into %1; the task list there is used.")
                .arg(QString::fromStdString(newDataFolder)),
            platform::ui::MessageIcon::Stop);
    }
    const std::vector<std::string> copied = CopyMissingDataFiles(g_strDataFolder, newDataFolder);
    const bool optionsCopied = std::find(copied.begin(), copied.end(), "opt_pro.dll") != copied.end();
    if (optionsCopied && options.BACKUP_FOLDER == DefaultBackupFolder(g_strDataFolder)) {
        SSystemOptions moved = options;
        moved.BACKUP_FOLDER = DefaultBackupFolder(newDataFolder);
        WriteSystemOptionsFile(newDataFolder + "opt_pro.dll", moved);
    }
    return ours;
}

} // namespace

QString WorkForTaskListQuestion(const std::string& newDataFolder, const std::string& oldDataFolder,
                                const std::string& keptAs) {
    return QCoreApplication::translate(
               "RunSystemOptions",
               "The folder %1 already holds a task list. Which one do you want to keep?\n\n"
               "Yes: your task list; the one there is kept as %3.\n"
               "No: the task list there; yours stays in %2.\n"
               "Cancel: Work For stays as it is.\n\n"
               "Task logs and backup histories stay in %2: after the switch, View Log and Backup List "
               "show only those kept in %1.")
        .arg(QString::fromStdString(newDataFolder), QString::fromStdString(oldDataFolder),
             QString::fromStdString(keptAs));
}

OptionsBaseFolders OptionsBaseFolders::System() {
    return {GetUserAppDataFolder(), GetCommonAppDataFolder()};
}

int RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services) {
    return RunSystemOptions(parent, services, OptionsBaseFolders::System());
}

int RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services,
                     const OptionsBaseFolders& folders) {
    CSystemOptionsSheet sheet(QCoreApplication::translate("RunSystemOptions", "Options"),
                              services.textViewer.get(), services.help.get(), parent);
    sheet.m_pageWorkFor->SetAllUsersBase(folders.commonBase);
    sheet.m_SystemOptions = GetSystemOptions();
    const int result = sheet.DoModal();
    if (result != platform::ui::IDOK)
        return result;

    const std::int32_t oldWorkFor = GetSystemOptions().WORK_FOR_USER;
    SSystemOptions options = sheet.m_SystemOptions;
    options.BACKUP_FOLDER = BackupFolderOption(options.BACKUP_FOLDER, g_strDataFolder);
    // A new "Work for" takes effect only when its folder can be used and the marker written;
    // otherwise the stored choice stays as it was.
    bool workForAsked = options.WORK_FOR_USER != oldWorkFor;
    const std::string& newBase = options.WORK_FOR_USER != 0 ? folders.commonBase : folders.userBase;
    const std::string newDataFolder = DataFolderBelow(newBase);
    // Which task list the other folder is to use is asked before anything is switched: Cancel
    // backs out of the switch, and the other options are taken as they are.
    // Back to the data folder this run works in (a switch not yet followed by a restart): the
    // folder holds the task list as it stands, nothing is asked and nothing is taken along.
    const bool backToFolderInUse = newDataFolder == g_strDataFolder;
    std::optional<TaskListThere> taskList = TaskListThere::Ours;
    if (workForAsked && !backToFolderInUse && std::filesystem::exists(newDataFolder + "tasks_pro.tsk")) {
        taskList = AskWhichTaskList(parent, newDataFolder);
        if (!taskList) {
            workForAsked = false;
            options.WORK_FOR_USER = oldWorkFor;
        }
    }
    const bool workForChanged = workForAsked && CheckDataFolderBelow(newBase).usable &&
                                WriteWorkForMarker(folders.commonBase, options.WORK_FOR_USER);
    if (workForAsked && !workForChanged)
        options.WORK_FOR_USER = oldWorkFor;
    SetSystemOptions(options);
    SaveSystemOptionsOrSay(parent);

    if (!workForAsked)
        WriteWorkForMarker(folders.commonBase, options.WORK_FOR_USER);
    if (workForChanged)
        NoteTaskListTakenAlong(!backToFolderInUse && CreateDataFolderBelow(newBase) &&
                                       TakeDataFilesAlong(parent, options, newDataFolder, *taskList)
                                   ? newDataFolder
                                   : std::string());

    if (services.autostart) {
        if (options.RUN_BY_START == 1)
            services.autostart->Enable(QCoreApplication::applicationFilePath());
        else
            services.autostart->Disable();
    }

    if (services.hotKey) {
        services.hotKey->Unregister(kShowMainWindowHotKeyId);
        if (const auto combination =
                platform::ui::KeyCombinationFromHotKey({options.VIRTUAL_KEY_CODE, options.MODIFIERS}))
            services.hotKey->Register(kShowMainWindowHotKeyId, *combination);
    }

    if (workForAsked && !workForChanged) {
        QString refusal = CheckAllUsersFolder(folders.commonBase, CurrentUserName()).Text();
        if (refusal.isEmpty())
            refusal = QCoreApplication::translate("RunSystemOptions", "Dorvane cannot write %1.")
                          .arg(QString::fromStdString(WorkForMarkerPath(folders.commonBase)));
        platform::ui::MessageBox(
            parent,
            QCoreApplication::translate("RunSystemOptions", "The Work For option is not changed.\n\n") +
                refusal,
            platform::ui::MessageIcon::Stop);
    }
    if (workForChanged)
        platform::ui::MessageBox(parent,
                                 QCoreApplication::translate(
                                     "RunSystemOptions", "You have changed the Work For option.\n\n"
                                                         "Please close the application and start it again."),
                                 platform::ui::MessageIcon::Information);
    return result;
}
