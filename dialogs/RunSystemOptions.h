#pragma once
// The Options command: the options sheet on a copy of the options and, on OK, everything that
// follows from it — the options saved, the work-for marker written, the data files taken to the
// other base when "Work for" changed (only the missing ones, the task list there replaced only when
// the user chooses so, and nothing switched when the user backs out of that question; the task list as it
// stands, a backup folder left at its default following the new data folder), the autostart entry set or
// removed, the hot key registered anew and, after a change of "Work for", the restart notice. A switch
// back to the data folder this run works in asks nothing and takes nothing along. Until the restart
// the program works in its data folder; the close saves the task list into the new one too when it
// took the user's list (dialogs/WorkForTaskListAlong.h).

#include <QString>

#include <string>

class QWidget;
namespace platform::ui {
struct DesktopServices;
}

// The id under which the main window's hot key is registered.
constexpr int kShowMainWindowHotKeyId = 1001;

struct OptionsBaseFolders {
    std::string userBase;   // the user's base ($XDG_DATA_HOME)
    std::string commonBase; // the all-users base, which holds the work-for marker
    // The system's folders (GetUserAppDataFolder, GetCommonAppDataFolder).
    static OptionsBaseFolders System();
};

// Returns the sheet's result (IDOK or IDCANCEL).
int RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services);
int RunSystemOptions(QWidget* parent, platform::ui::DesktopServices& services,
                     const OptionsBaseFolders& folders);

// The question asked when "Work for" switches into a data folder that holds a task list already,
// before anything is switched: Yes takes the user's list there (the one there kept as `keptAs`, the
// name of its copy beside it), No uses the one there, Cancel keeps "Work for" as it was. It says
// that the task logs and backup histories stay in the old data folder.
QString WorkForTaskListQuestion(const std::string& newDataFolder, const std::string& oldDataFolder,
                                const std::string& keptAs);
