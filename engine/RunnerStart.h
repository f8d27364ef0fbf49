#pragma once
// The start of every runner of a data folder, the same for all three: the desktop program, dvnsvc
// and dorvane-run. The runner settles g_strDataFolder and then calls StartRunner, which, in this
// order:
//  1. never runs a task as root (WhenRoot): dvnsvc started as root takes for good the account the
//     data folder lends (platform/DropRights.h AccountForRoot: the service account for the folder of
//     all users or one of root or the service's account and group that no other account may write,
//     the owner's for a folder its owner alone may write), judged on the folder as it stands, and
//     says which; it refuses any other folder, one that holds an entry of another owner or that
//     another account may write (platform/DropRights.h EntryNotTheAccountsWords), and one that
//     another account could move or replace (it or a level above it: the folder is used by its
//     path). Only then are the folder's missing levels made, as that account. The desktop program
//     started as root only shows the tasks;
//  2. runs the tasks of the all-users data folder (model/AllUsersDataFolder.h) only as the service's
//     account (WhenAllUsersFolder): every member of the service's group writes that task list, so a
//     member's dvnsvc refuses it and a member's desktop program edits the tasks and runs none
//     (engine/SharedTaskListEdit.h);
//     A runner that is not root runs the tasks of no other folder that another account may write
//     or replace (WhenOthersMayWrite): whoever may write a task list makes the runner run its tasks
//     with the runner's rights. The folder, every level above it and everything it holds are judged
//     as root's service judges them (platform/DropRights.h IsAccountsOwnFolder and
//     EntryNotTheAccountsWords, engine/RefusedLinks.h MovableLevelProblem): dvnsvc refuses it, the
//     desktop program only shows its tasks;
//  3. refuses a data folder the runner's account cannot use (model/AppFolders.h CheckDataFolder:
//     the folder, its sub-folders, the data files, the lock and service.log), naming the entry and,
//     for a data folder below a base, the commands an administrator runs to mend it
//     (model/DataFolderMend.h; only for the folder of all users, the one folder shared with a
//     group, and always for the service's group dvnsvc, never the group the runner happens to have;
//     without that group on the system, installing the service's account first); then makes the
//     sub-folders "Data", "Logs" and "History";
//  4. takes the folder's runner lock (platform/RunnerLock.h); when another runner holds it, the
//     runner refuses, waits for it or only shows the tasks (WhenLockHeld); the desktop program that
//     edits the tasks of all users holds it only while it reads them;
//  5. reads the options (an empty backup folder becomes the default one), the server list and the
//     task list into g_TaskServer; dorvane-run reads the history and the log list of its one task
//     instead and adds that task;
//  6. keeps aside at once every data file that exists but could not be read (model/KeptDataFiles.h)
//     and, when the options could not be read, adds a warning line to every task's log;
//  7. rewrites a file of an older layout that was read in the current one, its original kept;
//  8. clears what runs of a killed runner left (engine/ClearInterruptedRuns.h);
//  9. has the runner's voice say what it found.
// Steps 6 to 8 write, and only a runner that holds the lock takes them: one that only shows or
// edits the tasks (another runs them) reads the files and writes nothing. Each runner says things in its
// own way (RunnerVoice): the desktop program in message boxes, dvnsvc in service.log and on
// standard error, dorvane-run in printed lines.

#include "model/CTaskItem.h"
#include "model/KeptDataFiles.h"
#include "platform/RunnerLock.h"

#include <string>
#include <sys/types.h>
#include <vector>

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

// What the start of a runner is given besides g_strDataFolder.
struct SRunnerStart {
    Runner runner = Runner::Service;
    // The effective user the start decides by: geteuid() in the programs.
    uid_t runningAs = 0;
    // The desktop program's service probe says dvnsvc runs: the tasks are only shown.
    bool serviceRuns = false;
    // dorvane-run's task, made from its command line: its history and log list are read, and it
    // becomes the one task of g_TaskServer, instead of the folder's data files.
    const CTaskItem* oneTask = nullptr;
};

// The data files of the folder that could not be read (model/KeptDataFiles.h).
struct SUnreadDataFiles {
    SUnreadFileKept taskList;
    SUnreadFileKept options;
    SUnreadFileKept servers;
};

// Why a start ends before it reads anything.
struct SStartRefusal {
    enum class Kind {
        RightsNotSettled,  // root's service takes no account for the folder: none is lent, root's
                           // rights could not be given up, or the folder cannot be made as the
                           // account (problem says why)
        FolderNotUsable,   // the account cannot open path (error; account, mend)
        LockHeld,          // another runner holds the lock (holder)
        LockNotMade,       // the lock file cannot be made, locked or written (error)
        NotServiceAccount, // a member's dvnsvc on the all-users data folder (account)
        OthersMayWrite,    // dvnsvc on a folder another account may write or replace (account;
                           // problem: who may, in words)
    };
    Kind kind = Kind::LockHeld;
    std::string problem;
    std::string path;
    int error = 0;
    std::string account; // the account the runner works as: "name (uid N, gid M)"
    std::string
        mend; // what an administrator does to mend the folder, with the commands; empty when none is known
    platform::RunnerLock::Holder holder;
};

enum class StartEnd {
    Run,      // the lock is held and the tasks are loaded: the runner starts them
    OnlyShow, // the tasks are loaded to be shown; none runs here
    Edit,     // the tasks of all users are loaded to be shown and changed; none runs here and the
              // lock is not held (engine/SharedTaskListEdit.h)
    Refused,  // the start ends (refusal)
    Stopped,  // a stop signal ended dorvane-run's wait (stopSignal)
};

struct SStartResult {
    StartEnd end = StartEnd::Refused;
    SStartRefusal refusal;
    int stopSignal = 0;
    SUnreadDataFiles unread;
    // OnlyShow because the desktop program runs as root.
    bool shownAsRoot = false;
    // OnlyShow because another account may write or replace the data folder: who may, in words
    // ("/srv/d/ belongs to ann and may be written by every account"); empty otherwise.
    std::string othersMayWrite;
    // dorvane-run: the log list of its task as read, before this run.
    std::vector<STaskLogListItem> logsBefore;
};

// How a runner says what its start found.
class RunnerVoice {
public:
    virtual ~RunnerVoice() = default;
    // The account a runner started as root took (platform::RunnerAccount's description).
    virtual void SayAccount(const std::string& account);
    // Why the start ends (a Refused result).
    virtual void SayRefusal(const SStartRefusal& refusal) = 0;
    // What the start found, once the tasks are loaded (a Run, OnlyShow or Edit result).
    virtual void SayStart(const SStartResult& result) = 0;
    // dorvane-run: another run holds the lock. Waits a moment and returns 0 to try again, or the
    // stop signal that ended the wait.
    virtual int WaitForTurn(const platform::RunnerLock::Holder& holder);
};

// The start of a runner on g_strDataFolder (set, ending in '/'); lock is held from it on when the
// result is Run.
SStartResult StartRunner(const SRunnerStart& start, platform::RunnerLock& lock, RunnerVoice& voice);

// The warning line of an options file that could not be read: the default options are used, so no
// failure notice is sent; the name of its copy (or that none could be kept, and then that the file
// is not written over). Every task's log gets it, and dvnsvc's service.log.
std::string UnreadOptionsLine(const SUnreadFileKept& kept);
