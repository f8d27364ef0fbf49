#pragma once
// The data folder and what this program does with its tasks: one owner of both. The folder's path is
// chosen once by the start of the program (ChooseDataFolder: the desktop program, dvnsvc,
// dorvane-run, a bench program), before any worker thread exists, and never changed afterwards, so
// every thread reads it through DataFolderPath() without a lock. The use is decided by the start of
// the runner (engine/RunnerStart.h) for that folder and changed later only by the named call below,
// also while worker threads run: it is kept under a lock. Every room asks them through the questions
// here and keeps no copy or flag of its own.
//
// A program that only shows the tasks writes none of the folder's files when it runs as root (the
// folder is the service's account's: a task list, options or server list of root's would lock the
// service and the group's members out) or when another account may write the folder (its files are
// left as that account wrote them). Every writer of a data file asks IsLeftUnwritten first.

#include <string>

enum class FolderUse {
    RunsTasks,          // holds the folder's runner lock and runs the tasks (also before any start)
    ShowsServicesTasks, // only shows the tasks: dvnsvc runs them
    ShowsAsRoot,        // only shows the tasks, and writes nothing in the folder: the program runs
                        // as root
    ShowsOthersFolder,  // only shows the tasks, and writes nothing in the folder: another account
                        // may write or replace it
    ShowsChangedTasks,  // only shows the tasks of all users: another program holds the folder or
                        // changed them since this one read them, and no service runs them
    EditsAllUsersTasks, // shows and changes the tasks of all users (engine/SharedTaskListEdit.h);
                        // the service alone runs them
};

// The data folder: the folder of the data files and of the "Data", "Logs" and "History" sub-folders
// (model/DataFolder.h makes the paths below it); ends in '/'. Empty until the start chose it.
const std::string& DataFolderPath();
// The start's choice of the data folder (ending in '/'), made once, before any worker thread starts:
// its use is RunsTasks, as before any start, until the start of the runner decides it.
void ChooseDataFolder(const std::string& folder);

// The start's decision for the chosen data folder. othersMayWrite: for ShowsOthersFolder, who may
// write the folder, in words ("/srv/d/ belongs to ann and may be written by every account").
void DecideFolderUse(FolderUse use, const std::string& othersMayWrite = {});
// A save of the tasks of all users was refused: from now on they are only shown, run by the service
// (serviceRuns) or by nobody here (ShowsChangedTasks).
void ShowAllUsersTasksOnly(bool serviceRuns);

FolderUse CurrentFolderUse();
// Whether this program runs the tasks it holds (RunsTasks). When it does not, their history and log
// list files are their runner's, and the data folder's task list is written only by the program's
// own save of it.
bool TasksRunHere();
// Whether the tasks are only shown: none is made, changed or run here.
bool OnlyShowsTasks();
// Whether the tasks are shown as the service runs them (their rows then say so): only shown, and the
// service is the one that runs them.
bool ShownAsTheServiceRunsThem();
// Whether the program shows and changes the tasks of all users (EditsAllUsersTasks).
bool EditsAllUsersTaskList();
// The same questions of a given use, for the rules that take the use as a value.
bool TasksRunHere(FolderUse use);
bool OnlyShowsTasks(FolderUse use);
bool ShownAsTheServiceRunsThem(FolderUse use);
bool EditsAllUsersTaskList(FolderUse use);
// Whether the program writes the data files it holds at its close (the options; the task list only
// when the tasks run here): not as root, nor into a folder another account may write.
bool WritesDataFilesAtClose();
// True when path lies inside a data folder the program leaves as it is (ShowsAsRoot,
// ShowsOthersFolder).
bool IsLeftUnwritten(const std::string& path);
// For ShowsOthersFolder: who may write the folder, in words; empty otherwise.
std::string OthersMayWriteWords();
