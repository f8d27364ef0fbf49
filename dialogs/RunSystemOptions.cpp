#include "dialogs/RunSystemOptions.h"

#include "dialogs/AllUsersFolder.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/CSystemOptionsWorkForPage.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "dialogs/WorkForCopy.h"
#include "engine/TaskServerTaskList.h"
#include "model/AppFolders.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/VirtualKey.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>

namespace {

// Asked when the new data folder holds a task list already: true to put the user's list there (the
// one there kept as "tasks_pro.tsk.bak"), false to use the one there.
bool KeepYourTaskList(QWidget* parent, const std::string& newDataFolder) {
    return platform::ui::MessageBox(parent, WorkForTaskListQuestion(newDataFolder, g_strDataFolder),
                                    platform::ui::MessageIcon::Question,
                                    platform::ui::MessageButtons::YesNo) == platform::ui::IDYES;
}

// The data files of this data folder copied into the new one where it lacks them: the task list
// as it stands (saved first, not the last saved file) and the options, whose backup folder, left
// at its default below this data folder, follows the new data folder. A task list there is
// replaced only when the user says so. A task list that cannot be saved first is said.
void TakeDataFilesAlong(QWidget* parent, const SSystemOptions& options, const std::string& newDataFolder) {
    if (SaveTaskList(DataFolderTaskListPath()) == 0)
        platform::ui::MessageBox(
            parent,
            QCoreApplication::translate("RunSystemOptions",
                                        "Failed to save the task list %1! The tasks shown "
                                        "are not in the file, so %2 does not get them.")
                .arg(QString::fromStdString(DataFolderTaskListPath()), QString::fromStdString(newDataFolder)),
            platform::ui::MessageIcon::Stop);
    if (std::filesystem::exists(newDataFolder + "tasks_pro.tsk") && KeepYourTaskList(parent, newDataFolder) &&
        !ReplaceDataFileKeepingCopy(g_strDataFolder, newDataFolder, "tasks_pro.tsk"))
        platform::ui::MessageBox(
            parent,
            QCoreApplication::translate(
                "RunSystemOptions", "Dorvane cannot put your task list into %1; the task list there is used.")
                .arg(QString::fromStdString(newDataFolder)),
            platform::ui::MessageIcon::Stop);
    const std::vector<std::string> copied = CopyMissingDataFiles(g_strDataFolder, newDataFolder);
    const bool optionsCopied = std::find(copied.begin(), copied.end(), "opt_pro.dll") != copied.end();
    if (optionsCopied && options.BACKUP_FOLDER == g_strDataFolder + "Data/") {
        SSystemOptions moved = options;
        moved.BACKUP_FOLDER = newDataFolder + "Data/";
        WriteSystemOptionsFile(newDataFolder + "opt_pro.dll", moved);
    }
}

} // namespace

QString WorkForTaskListQuestion(const std::string& newDataFolder, const std::string& oldDataFolder) {
    return QCoreApplication::translate(
               "RunSystemOptions",
               "The folder %1 already holds a task list. Which one do you want to keep?\n\n"
               "Yes: your task list; the one there is kept as tasks_pro.tsk.bak.\n"
               "No: the task list there; yours stays in %2.\n\n"
               "Task logs and backup histories stay in %2: after the switch, View Log and Backup List "
               "show only those kept in %1.")
        .arg(QString::fromStdString(newDataFolder), QString::fromStdString(oldDataFolder));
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
    if (options.BACKUP_FOLDER.empty())
        options.BACKUP_FOLDER = g_strDataFolder + "Data/";
    // A new "Work for" takes effect only when its folder can be used and the marker written;
    // otherwise the stored choice stays as it was.
    const bool workForAsked = options.WORK_FOR_USER != oldWorkFor;
    const std::string& newBase = options.WORK_FOR_USER != 0 ? folders.commonBase : folders.userBase;
    const bool workForChanged = workForAsked && CheckDataFolderBelow(newBase).usable &&
                                WriteWorkForMarker(folders.commonBase, options.WORK_FOR_USER);
    if (workForAsked && !workForChanged)
        options.WORK_FOR_USER = oldWorkFor;
    SetSystemOptions(options);
    SaveSystemOptionsOrSay(parent);

    if (!workForAsked)
        WriteWorkForMarker(folders.commonBase, options.WORK_FOR_USER);
    if (workForChanged && CreateDataFolderBelow(newBase))
        TakeDataFilesAlong(parent, options, DataFolderBelow(newBase));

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
        QString refusal = AllUsersFolderRefusal(folders.commonBase, CurrentUserGroup());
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
