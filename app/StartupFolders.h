#pragma once
// Start-up's folder set-up: which base folder the program works for, the data folder below it
// with its sub-folders, and the data files taken over from older places. Plain file work, no
// windows: the caller shows the notice and the refusal.

#include <QString>

#include <cstdint>
#include <string>
#include <sys/types.h>

// The folders start-up begins with; each ends in '/'.
struct StartupFolders {
    std::string program; // the executable's folder
    std::string user;    // the user's base ($XDG_DATA_HOME)
    std::string common;  // the all-users base (/var/lib)
    std::string config;  // the account's own configuration folder, which holds its Work-for choice

    // The folders of this process (GetProgramFolder, GetUserAppDataFolder, GetCommonAppDataFolder,
    // GetUserConfigFolder).
    static StartupFolders FromSystem();
};

struct FolderChoice {
    bool ok = false;              // false: no data folder could be made anywhere
    std::string dataFolder;       // ends in '/'
    std::int32_t workForUser = 0; // the account's Work-for choice read (model/WorkForChoiceFile.h)
    bool allUsers = false;        // the data folder is the all-users one
    QString notice;               // set when the all-users folder could not be used
    // When no data folder could be made: the user's data folder that is there but takes no write,
    // and why (errno); empty when it could not be made at all.
    std::string unwritable;
    int unwritableReason = 0;
};

// Reads the account's own Work-for choice (never one in the all-users folder), chooses the base,
// rewrites an existing "appdata.ini" in the program folder with the base's path, makes the data
// folder with "Data", "Logs" and "History", and copies the task list and the server list from the
// older per-user folder (user base + "Dorvane/"), then from the program folder, each only when the
// data folder does not hold it yet and only into the account's own data folder: never into the
// all-users one, which every member of its group reads. When the all-users data folder cannot be
// made, the user's serves (with a notice); the program folder never does.
// runningAs is the effective user the start decides by (geteuid() in the program): root only shows
// the tasks of the folder chosen, and makes, writes and copies nothing.
FolderChoice SettleDataFolder(const StartupFolders& folders, uid_t runningAs);

// Why start-up has no data folder (choice.ok false): the data folder that takes no write and why, or
// that none could be made below the user's base. keptTasks: the file of tasks kept at an earlier end
// that could not save them (app/UnsavedTaskList.h), named when it is there; they wait for a start
// that has its data folder.
QString NoDataFolderText(const StartupFolders& folders, const FolderChoice& choice,
                         const std::string& keptTasks);
