#pragma once
// The decision table of a runner's start (engine/RunnerStart.h): what each runner does as root, on
// the folder of all users, on a folder another account may write, and when another runner holds the
// folder's lock. Every rule is a function of the runner and what it found, and nothing more.

#include <string>

enum class Runner { Desktop, Service, OneRun };

// The name each runner writes into the runner lock: "dorvane", "dvnsvc", "dorvane-run".
const char* RunnerLockName(Runner runner);

// What a runner does when another (named by the lock, "" when it wrote no name) holds the lock.
enum class HeldLock {
    Refuse,   // the start ends
    OnlyShow, // the desktop program shows the tasks that dvnsvc runs and changes nothing
    Wait,     // dorvane-run waits for the dorvane-run before it; every runner waits for a save of the
              // task list of all users (engine/SharedTaskListEdit.h), which holds it a moment
};
HeldLock WhenLockHeld(Runner runner, const std::string& holder);

// What a runner started as root does before it loads a task.
enum class AsRoot {
    TakeServiceAccount, // dvnsvc: the account the data folder lends, for good
    OnlyShow,           // the desktop program: shows the tasks, runs none (the service runs them)
    KeepRights,         // dorvane-run: root named its one task on the command line, and its data
                        // folder is root's own (cli/RunDataFolder.h refuses one others may write)
};
AsRoot WhenRoot(Runner runner);

// Who besides the runner's account may write a data folder, or move or replace it or a level above
// it, as a runner that is not root judges it.
enum class OtherWriters {
    None,     // no other account (for the service's account: the members of its group on a folder of
              // root or its own and its group, as root's service lends it)
    AllUsers, // the folder of all users, which every member of the service's group writes
    Some,     // another account: its task list would have the runner run that account's tasks
};

// How a data folder that another account may write or replace, or that holds such an entry, becomes
// the account's own: the end of dvnsvc's refusal.
inline constexpr const char* kOwnFolderMend =
    "Make the folder, everything in it and the folders above it that account's alone to write (chown -R "
    "to that account, chmod -R go-w, no access list naming another account).";

// What a runner that is not root does with the tasks of a data folder, by who else may write it.
enum class FolderTasks {
    Run,      // the folder is the runner's own, or the runner runs the tasks of all users
    Edit,     // a member's desktop program on the folder of all users (WhenAllUsersFolder)
    OnlyShow, // the desktop program on another folder others may write: shows the tasks, runs none
    Refuse,   // dvnsvc on a folder it may not run: the start ends
};
// serviceAccount as for WhenAllUsersFolder. dorvane-run runs its one task, named on its command line,
// in a folder of its own (cli/RunDataFolder.h refuses one others may write).
FolderTasks WhenOthersMayWrite(Runner runner, bool serviceAccount, OtherWriters others);

// What a runner does with the tasks of the all-users data folder, whose task list every member of
// the service's group writes. serviceAccount: the runner works as the service's account (dvnsvc
// started as that account, or as root, which takes it).
enum class AllUsersTasks {
    Run,    // dvnsvc as the service's account; dorvane-run, whose one task is its command line's
    Edit,   // a member's desktop program: shows, makes, changes and deletes the tasks, runs none
    Refuse, // a member's dvnsvc: the start ends
};
AllUsersTasks WhenAllUsersFolder(Runner runner, bool serviceAccount);
