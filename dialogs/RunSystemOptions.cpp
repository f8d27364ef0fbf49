#include "dialogs/RunSystemOptions.h"

#include "dialogs/AllUsersFolder.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/CSystemOptionsWorkForPage.h"
#include "dialogs/SaveDataFileOrSay.h"
#include "dialogs/SystemOptionsRules.h"
#include "dialogs/WorkForCopy.h"
#include "engine/SharedTaskListEdit.h"
#include "engine/TaskServerTaskList.h"
#include "model/AllUsersDataFolder.h"
#include "model/AppFolders.h"
#include "model/DataFileFrame.h"
#include "model/DataFileNames.h"
#include "model/DataFolderUse.h"
#include "model/DefaultBackupFolder.h"
#include "model/Globals.h"
#include "model/KeptDataFiles.h"
#include "model/SystemOptionsFile.h"
#include "model/TaskListFileFormat.h"
#include "model/WorkForChoiceFile.h"
#include "model/WorkForSwitch.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/VirtualKey.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>

namespace {

// Asked when the new data folder holds a task list already: the user's list goes there (the one
// there kept beside it), the one there is used, or (Cancel, also Escape and the close box) nothing.
TaskListAnswer AskWhichTaskList(QWidget* parent, const std::string& newDataFolder) {
    std::string theirs;
    ReadDataFileBytes(TaskListFileIn(newDataFolder), theirs);
    const std::string keptAs = CopyNameBeside(TaskListFileIn(newDataFolder), theirs);
    switch (platform::ui::MessageBox(
        parent,
        WorkForTaskListQuestion(newDataFolder, g_strDataFolder,
                                std::filesystem::path(keptAs).filename().string()),
        platform::ui::MessageIcon::Question, platform::ui::MessageButtons::YesNoCancel)) {
    case platform::ui::IDYES:
        return TaskListAnswer::Yours;
    case platform::ui::IDNO:
        return TaskListAnswer::Theirs;
    default:
        return TaskListAnswer::Cancel;
    }
}

// The decision on the choice the sheet took, asking the question the rule calls for.
WorkForDecision DecideWorkForOf(QWidget* parent, bool changed, const std::string& newBase) {
    const std::string newDataFolder = DataFolderBelow(newBase);
    WorkForFacts facts;
    facts.changed = changed;
    facts.writesNothing = IsLeftUnwritten(SystemOptionsFilePath());
    facts.intoFolderInUse = newDataFolder == g_strDataFolder;
    facts.chosenUsable = changed && CheckDataFolderBelow(newBase).usable;
    facts.taskListThere = changed && std::filesystem::exists(TaskListFileIn(newDataFolder));
    facts.fromAllUsersFolder = IsAllUsersDataFolder(g_strDataFolder);
    WorkForDecision decision = DecideWorkFor(facts);
    if (decision.step == WorkForStep::AskWhichTaskList) {
        facts.answer = AskWhichTaskList(parent, newDataFolder);
        decision = DecideWorkFor(facts);
    }
    return decision;
}

// The data files of this data folder copied into the new one where it lacks them: the task list
// as it stands (saved first, not the last saved file) and the options, whose backup folder, left
// at its default below this data folder, follows the new data folder. The task list there is
// replaced when the decision says so. A task list that cannot be saved first is said. True when
// the task list there is the user's afterwards.
bool TakeDataFilesAlong(QWidget* parent, const SSystemOptions& options, const std::string& newDataFolder,
                        const WorkForDecision& decision) {
    // The tasks of all users edited here were saved at each change.
    if (!EditsAllUsersTaskList() && SaveTaskList(TaskListFilePath()) == 0)
        platform::ui::MessageBox(
            parent,
            QCoreApplication::translate("RunSystemOptions",
                                        "Failed to save the task list %1! The tasks shown "
                                        "are not in the file, so %2 does not get them.")
                .arg(QString::fromStdString(TaskListFilePath()), QString::fromStdString(newDataFolder)),
            platform::ui::MessageIcon::Stop);
    bool ours = decision.takeTaskListAlong;
    if (decision.replaceTaskListThere &&
        !ReplaceDataFileKeepingCopy(g_strDataFolder, newDataFolder, TaskListFileIn(""))) {
        ours = false;
        platform::ui::MessageBox(
            parent,
            QCoreApplication::translate(
                "RunSystemOptions", "Dorvane cannot put your task list into %1; the task list there is used.")
                .arg(QString::fromStdString(newDataFolder)),
            platform::ui::MessageIcon::Stop);
    }
    const std::vector<std::string> copied = CopyMissingDataFiles(g_strDataFolder, newDataFolder);
    const bool optionsCopied =
        std::find(copied.begin(), copied.end(), SystemOptionsFileIn("")) != copied.end();
    if (optionsCopied && options.BACKUP_FOLDER == DefaultBackupFolder(g_strDataFolder)) {
        SSystemOptions moved = options;
        moved.BACKUP_FOLDER = DefaultBackupFolder(newDataFolder);
        WriteSystemOptionsFile(SystemOptionsFileIn(newDataFolder), moved);
    }
    return ours;
}

// Why "Work for" stays as it was: the all-users folder's refusal, else the choice that could not
// be written.
void SayWorkForNotChanged(QWidget* parent, const OptionsBaseFolders& folders) {
    QString refusal = CheckAllUsersFolder(folders.commonBase, CurrentUserName()).Text();
    if (refusal.isEmpty())
        refusal = QCoreApplication::translate("RunSystemOptions", "Dorvane cannot write %1.")
                      .arg(QString::fromStdString(WorkForChoiceFileIn(folders.configFolder)));
    platform::ui::MessageBox(
        parent,
        QCoreApplication::translate("RunSystemOptions", "The Work For option is not changed.\n\n") + refusal,
        platform::ui::MessageIcon::Stop);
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
    return {GetUserAppDataFolder(), GetCommonAppDataFolder(), GetUserConfigFolder()};
}

OptionsOutcome RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services) {
    return RunSystemOptions(parent, services, OptionsBaseFolders::System());
}

OptionsOutcome RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services,
                                const OptionsBaseFolders& folders) {
    CSystemOptionsSheet sheet(QCoreApplication::translate("RunSystemOptions", "Options"),
                              services.textViewer.get(), services.help.get(), parent);
    sheet.m_pageWorkFor->SetAllUsersBase(folders.commonBase);
    sheet.m_SystemOptions = GetSystemOptions();
    OptionsOutcome outcome;
    outcome.result = sheet.DoModal();
    if (outcome.result != platform::ui::IDOK)
        return outcome;

    const std::int32_t oldWorkFor = GetSystemOptions().WORK_FOR_USER;
    SSystemOptions options = sheet.m_SystemOptions;
    options.BACKUP_FOLDER = BackupFolderOption(options.BACKUP_FOLDER, g_strDataFolder);
    // Which task list the other folder is to use is asked before anything is switched: Cancel
    // backs out of the switch, and the other options are taken as they are.
    const std::string& newBase = options.WORK_FOR_USER != 0 ? folders.commonBase : folders.userBase;
    const std::string newDataFolder = DataFolderBelow(newBase);
    WorkForDecision decision = DecideWorkForOf(parent, options.WORK_FOR_USER != oldWorkFor, newBase);
    const auto switches = [&decision] {
        return decision.step == WorkForStep::Switch || decision.step == WorkForStep::SwitchBack;
    };
    if (switches() && !WriteWorkForChoice(folders.configFolder, options.WORK_FOR_USER))
        decision = {WorkForStep::Refuse};
    if (!switches())
        options.WORK_FOR_USER = oldWorkFor;
    SetSystemOptions(options);
    SaveSystemOptionsOrSay(parent);

    if (decision.step == WorkForStep::SwitchBack)
        outcome.taskListAlongTo = std::string();
    if (decision.step == WorkForStep::Switch)
        outcome.taskListAlongTo = CreateDataFolderBelow(newBase) && !decision.takeNothingAlong &&
                                          TakeDataFilesAlong(parent, options, newDataFolder, decision)
                                      ? newDataFolder
                                      : std::string();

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

    if (decision.step == WorkForStep::Refuse)
        SayWorkForNotChanged(parent, folders);
    if (decision.step == WorkForStep::Switch)
        platform::ui::MessageBox(parent,
                                 QCoreApplication::translate(
                                     "RunSystemOptions", "You have changed the Work For option.\n\n"
                                                         "Please close the application and start it again."),
                                 platform::ui::MessageIcon::Information);
    return outcome;
}
