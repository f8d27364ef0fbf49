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
// asked: the list there as the question names it, which is all a Yes replaces.
TaskListAnswer AskWhichTaskList(QWidget* parent, const std::string& newDataFolder, DataFileAsRead& asked) {
    asked = DataFileNow(TaskListFileIn(newDataFolder));
    const std::string keptAs = CopyNameBeside(TaskListFileIn(newDataFolder), asked.bytes);
    switch (platform::ui::MessageBox(
        parent,
        WorkForTaskListQuestion(newDataFolder, DataFolderPath(),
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

// The decision on the choice the sheet took, asking the question the rule calls for (the list there
// as it asked about it in asked).
WorkForDecision DecideWorkForOf(QWidget* parent, bool changed, const std::string& newBase,
                                DataFileAsRead& asked) {
    const std::string newDataFolder = DataFolderBelow(newBase);
    WorkForFacts facts;
    facts.changed = changed;
    facts.writesNothing = IsLeftUnwritten(SystemOptionsFilePath());
    facts.intoFolderInUse = newDataFolder == DataFolderPath();
    facts.chosenUsable = changed && CheckDataFolderBelow(newBase).usable;
    facts.taskListThere = changed && std::filesystem::exists(TaskListFileIn(newDataFolder));
    facts.fromAllUsersFolder = IsAllUsersDataFolder(DataFolderPath());
    WorkForDecision decision = DecideWorkFor(facts);
    if (decision.step == WorkForStep::AskWhichTaskList) {
        facts.answer = AskWhichTaskList(parent, newDataFolder, asked);
        decision = DecideWorkFor(facts);
    }
    return decision;
}

// What a switch left in the new data folder: whether the task list there is the user's, and the
// list there as the switch wrote it (or found it), at that moment.
struct TakenAlong {
    bool ours = false;
    DataFileAsRead taskListLeft;
};

// The options the new data folder gets: a backup folder left at its default below this data folder
// follows the new one.
SSystemOptions OptionsForNewFolder(const SSystemOptions& options, const std::string& newDataFolder) {
    SSystemOptions moved = options;
    if (options.BACKUP_FOLDER == DefaultBackupFolder(DataFolderPath()))
        moved.BACKUP_FOLDER = DefaultBackupFolder(newDataFolder);
    return moved;
}

// Says that the user's task list is not put into newDataFolder, whose own list is used.
void SayTaskListNotPut(QWidget* parent, const std::string& newDataFolder) {
    platform::ui::MessageBox(
        parent,
        QCoreApplication::translate("RunSystemOptions",
                                    "Dorvane cannot put your task list into %1; the task list there is used.")
            .arg(QString::fromStdString(newDataFolder)),
        platform::ui::MessageIcon::Stop);
}

// Into a data folder of the user's own: the data files copied where it lacks them, the task list
// there replaced when the decision says so (its copy kept beside it).
TakenAlong TakeDataFilesIntoOwnFolder(QWidget* parent, const SSystemOptions& options,
                                      const std::string& newDataFolder, const WorkForDecision& decision) {
    TakenAlong taken{decision.takeTaskListAlong, {}};
    if (decision.replaceTaskListThere &&
        !ReplaceDataFileKeepingCopy(DataFolderPath(), newDataFolder, TaskListFileIn(""))) {
        taken.ours = false;
        SayTaskListNotPut(parent, newDataFolder);
    }
    const std::vector<std::string> copied = CopyMissingDataFiles(DataFolderPath(), newDataFolder);
    taken.taskListLeft = DataFileNow(TaskListFileIn(newDataFolder));
    const bool optionsCopied =
        std::find(copied.begin(), copied.end(), SystemOptionsFileIn("")) != copied.end();
    if (optionsCopied && options.BACKUP_FOLDER == DefaultBackupFolder(DataFolderPath()))
        WriteSystemOptionsFile(SystemOptionsFileIn(newDataFolder),
                               OptionsForNewFolder(options, newDataFolder));
    return taken;
}

// Into the data folder of all users, which every member of the service's group writes: each file as
// every save of a file there (model/SharedFileSave.h), under the folder's lock, never while the
// service or another runner holds the folder, and only over the file as it was: the task list there
// as the question named it (asked), the others only while there are none. What the switch wrote
// there is noted at the moment it wrote it. A refusal is said with the usual box; once a runner
// holds the folder, nothing more is written there.
TakenAlong TakeDataFilesIntoAllUsersFolder(QWidget* parent, const SSystemOptions& options,
                                           const std::string& newDataFolder, const WorkForDecision& decision,
                                           const DataFileAsRead& asked) {
    MakeDataFolderWithSubFolders(newDataFolder);
    TakenAlong taken{decision.takeTaskListAlong, asked};
    const auto said = [&](const SharedFileSaveResult& result, const std::string& name) {
        return SharedFileSaveSaid(parent, result, newDataFolder, newDataFolder + name,
                                  QCoreApplication::translate("RunSystemOptions", "Dorvane cannot write %1.")
                                      .arg(QString::fromStdString(newDataFolder + name)));
    };
    const std::string taskList = TaskListFileIn("");
    std::string ours;
    if (!decision.replaceTaskListThere)
        taken.taskListLeft = DataFileAsRead{DataFileAsRead::State::Absent, {}};
    if (taken.ours && ReadDataFileBytes(TaskListFilePath(), ours)) {
        const SharedFileSaveResult put = PutSharedDataFile(newDataFolder, taskList, ours, taken.taskListLeft);
        taken.ours = put.outcome == SharedFileSave::Saved;
        if (put.outcome == SharedFileSave::NotWritten)
            SayTaskListNotPut(parent, newDataFolder);
        else
            said(put, taskList);
        if (put.outcome == SharedFileSave::FolderHeld)
            return taken;
    } else if (decision.replaceTaskListThere) {
        // The user's list is no file to put there (it could not be saved or read).
        taken.ours = false;
        SayTaskListNotPut(parent, newDataFolder);
    }
    for (const std::string& name : DataFolderFiles()) {
        std::string bytes;
        if (name == taskList)
            continue;
        if (name == SystemOptionsFileIn(""))
            bytes = SystemOptionsFileBytes(OptionsForNewFolder(options, newDataFolder));
        else if (!ReadDataFileBytes(DataFolderPath() + name, bytes))
            continue;
        DataFileAsRead absent{DataFileAsRead::State::Absent, {}};
        const SharedFileSaveResult put = PutSharedDataFile(newDataFolder, name, bytes, absent);
        // One there already (made meanwhile too) is the one of all users: it stays, unsaid.
        if (put.outcome == SharedFileSave::ChangedElsewhere)
            continue;
        said(put, name);
        if (put.outcome == SharedFileSave::FolderHeld)
            break;
    }
    return taken;
}

// The data files of this data folder taken into the new one: the task list as it stands (saved
// first, not the last saved file) and the options, whose backup folder, left at its default below this
// data folder, follows the new data folder; the task list there replaced when the decision says so. A
// task list that cannot be saved first is said.
TakenAlong TakeDataFilesAlong(QWidget* parent, const SSystemOptions& options,
                              const std::string& newDataFolder, const WorkForDecision& decision,
                              const DataFileAsRead& asked) {
    // The tasks of all users edited here were saved at each change.
    if (!EditsAllUsersTaskList() && SaveTaskList(TaskListFilePath()) == 0)
        platform::ui::MessageBox(
            parent,
            QCoreApplication::translate("RunSystemOptions",
                                        "Failed to save the task list %1! The tasks shown "
                                        "are not in the file, so %2 does not get them.")
                .arg(QString::fromStdString(TaskListFilePath()), QString::fromStdString(newDataFolder)),
            platform::ui::MessageIcon::Stop);
    return IsAllUsersDataFolder(newDataFolder)
               ? TakeDataFilesIntoAllUsersFolder(parent, options, newDataFolder, decision, asked)
               : TakeDataFilesIntoOwnFolder(parent, options, newDataFolder, decision);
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

OptionsOutcome RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services,
                                const std::function<bool()>& ended) {
    return RunSystemOptions(parent, services, OptionsBaseFolders::System(), ended);
}

OptionsOutcome RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services,
                                const OptionsBaseFolders& folders, const std::function<bool()>& ended) {
    CSystemOptionsSheet sheet(QCoreApplication::translate("RunSystemOptions", "Options"),
                              services.textViewer.get(), services.help.get(), parent);
    sheet.m_pageWorkFor->SetAllUsersBase(folders.commonBase);
    sheet.m_SystemOptions = GetSystemOptions();
    OptionsOutcome outcome;
    outcome.result = sheet.DoModal();
    if (outcome.result == platform::ui::IDOK && ended && ended())
        outcome.result = platform::ui::IDCANCEL;
    if (outcome.result != platform::ui::IDOK)
        return outcome;

    const std::int32_t oldWorkFor = GetSystemOptions().WORK_FOR_USER;
    SSystemOptions options = sheet.m_SystemOptions;
    options.BACKUP_FOLDER = BackupFolderOption(options.BACKUP_FOLDER, DataFolderPath());
    // Which task list the other folder is to use is asked before anything is switched: Cancel
    // backs out of the switch, and the other options are taken as they are.
    const std::string& newBase = options.WORK_FOR_USER != 0 ? folders.commonBase : folders.userBase;
    const std::string newDataFolder = DataFolderBelow(newBase);
    DataFileAsRead asked;
    WorkForDecision decision = DecideWorkForOf(parent, options.WORK_FOR_USER != oldWorkFor, newBase, asked);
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
    if (decision.step == WorkForStep::Switch) {
        outcome.taskListAlongTo = std::string();
        if (CreateDataFolderBelow(newBase) && !decision.takeNothingAlong) {
            const TakenAlong taken = TakeDataFilesAlong(parent, options, newDataFolder, decision, asked);
            if (taken.ours) {
                outcome.taskListAlongTo = newDataFolder;
                outcome.taskListLeft = taken.taskListLeft;
            }
        }
    }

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
