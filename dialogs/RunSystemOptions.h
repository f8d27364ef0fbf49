#pragma once
// The Options command: the options sheet on a copy of the options and, on OK, everything that
// follows from it — the options saved, a change of "Work for" carried out as the rule decides
// (model/WorkForSwitch.h: the account's own choice written, model/WorkForChoiceFile.h; the data
// files taken to the other base, only the missing ones, the task list there replaced only when the
// user chooses so, and nothing switched when the user backs out of that question; the task list as
// it stands, a backup folder left at its default following the new data folder; the restart
// notice), the autostart entry set or removed and the hot key registered anew. A switch back to the
// data folder this run works in asks, takes and says nothing. Until the restart the program works in
// its data folder; the close saves the task list into the new one too when it took the user's list
// (dialogs/WorkForTaskListAlong.h).

#include "model/SharedFileSave.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;
namespace platform::ui {
struct DesktopServices;
}

// The id under which the main window's hot key is registered.
constexpr int kShowMainWindowHotKeyId = 1001;

struct OptionsBaseFolders {
    std::string userBase;     // the user's base ($XDG_DATA_HOME)
    std::string commonBase;   // the all-users base
    std::string configFolder; // the account's own configuration folder, which holds its choice
    // The system's folders (GetUserAppDataFolder, GetCommonAppDataFolder, GetUserConfigFolder).
    static OptionsBaseFolders System();
};

struct OptionsOutcome {
    int result = 0; // the sheet's result (IDOK or IDCANCEL)
    // Set when "Work for" was switched: the data folder the user's task list went into, empty when
    // it went nowhere (switched back, or the list there kept). The main window keeps it for the
    // close (WorkForTaskListAlong::Note).
    std::optional<std::string> taskListAlongTo;
    // The task list there as the switch left it, at the moment it wrote it (under the lock of the
    // folder of all users): the close saves only over that (WorkForTaskListAlong::Note).
    DataFileAsRead taskListLeft;
};

// The Options sheet, then what its OK takes. ended (if given) tells whether the program's close
// steps ran while the sheet was up (a SIGTERM or a log-out came): OK then takes nothing, the close
// having saved the options and the task list, whose tasks are gone, as they were.
OptionsOutcome RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services,
                                const std::function<bool()>& ended = {});
OptionsOutcome RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services,
                                const OptionsBaseFolders& folders, const std::function<bool()>& ended = {});

// The question asked when "Work for" switches into a data folder that holds a task list already,
// before anything is switched: Yes takes the user's list there (the one there kept as `keptAs`, the
// name of its copy beside it), No uses the one there, Cancel keeps "Work for" as it was. It says
// that the task logs and backup histories stay in the old data folder.
QString WorkForTaskListQuestion(const std::string& newDataFolder, const std::string& oldDataFolder,
                                const std::string& keptAs);
