#pragma once
// The start of every runner of a data folder, the same for all three: the desktop program, dvnsvc
// and dorvane-run. The runner chooses its data folder (model/DataFolderUse.h ChooseDataFolder) and
// then calls StartRunner, whose steps are, in this order (the decision table of each is
// engine/RunnerRules.h):
//  - root's account: a runner never runs a task as root (WhenRoot). dvnsvc started as root takes for
//    good the account the data folder lends (engine/RootTakesAccount.h: the service account for the
//    folder of all users or one of root or the service's account and group that no other account
//    may write, the owner's for a folder its owner alone may write), judged on the folder as it
//    stands, and says which; it refuses any other folder, one that holds an entry of another owner
//    or that another account may write, and one that another account could move or replace (it or a
//    level above it: the folder is used by its path). Only then are the folder's missing levels
//    made, as that account. The desktop program started as root only shows the tasks;
//  - the folder's other writers (engine/FolderOtherWriters.h): the tasks of the all-users data
//    folder (model/AllUsersDataFolder.h) run only as the service's account (WhenAllUsersFolder):
//    every member of the service's group writes that task list, so a member's dvnsvc refuses it and
//    a member's desktop program edits the tasks and runs none (engine/SharedTaskListEdit.h). A runner
//    that is not root runs the tasks of no other folder that another account may write or replace
//    (WhenOthersMayWrite): whoever may write a task list makes the runner run its tasks with the
//    runner's rights. dvnsvc refuses such a folder, the desktop program only shows its tasks;
//  - the folder's use: what the program does with the folder from now on is decided
//    (model/DataFolderUse.h), before anything is read;
//  - the folder's check: a data folder the runner's account cannot use is refused
//    (model/AppFolders.h CheckDataFolder: the folder, its sub-folders, the data files, the lock and
//    service.log), naming the entry and, for the folder of all users, the commands an administrator
//    runs to mend it (model/DataFolderMend.h; for the service's group dvnsvc, never the group the
//    runner happens to have; without that group on the system, installing the service's account
//    first); then the sub-folders "Data", "Logs" and "History" are made;
//  - the lock: the folder's runner lock is taken (platform/RunnerLock.h); when another runner holds
//    it, the runner refuses, waits for it or only shows the tasks (WhenLockHeld), judging it by what
//    it is; one that let go while it was looked at is none, and the lock is taken; the desktop program
//    that edits the tasks of all users holds it only while it reads them;
//  - the files held: a data file another program holds open (a reader's lock) is no damaged file: it
//    is waited for, a moment at most (heldFileWait), and when it is still held the start refuses,
//    naming it and its holder, as it names the folder's (it neither takes it as unreadable nor runs
//    on default options in its place). A file the read finds held (a lock taken after the look) is
//    waited for again within the same wait, and the files are read again, or the start refuses;
//  - the files read (engine/StartDataFiles.h): the options (an empty backup folder becomes the
//    default one), the server list and the task list into g_TaskServer; dorvane-run reads the history
//    and the log list of its one task instead and adds that task;
//  - the unread files kept aside: every data file that exists but could not be read is kept aside at
//    once (model/KeptDataFiles.h) and, when the options could not be read, every task's log gets a
//    warning line;
//  - the older files converted: a file of an older layout that was read is rewritten in the current
//    one, its original kept;
//  - the interrupted runs cleared: what runs of a killed runner left (engine/ClearInterruptedRuns.h);
//  - the voice: the runner's voice says what the start found.
// The unread files kept aside, the older files converted and the interrupted runs cleared write, and
// only a runner that holds the lock takes those steps: one that only shows or edits the tasks
// (another runs them) reads the files and writes nothing. Each runner says things in its own way
// (RunnerVoice): the desktop program in message boxes, dvnsvc in service.log and on standard error,
// dorvane-run in printed lines.

#include "engine/RunnerRules.h"
#include "engine/StartDataFiles.h"
#include "model/CTaskItem.h"
#include "platform/RunnerLock.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// What the start of a runner is given besides the data folder chosen.
struct SRunnerStart {
    Runner runner = Runner::Service;
    // The effective user the start decides by: geteuid() in the programs.
    uid_t runningAs = 0;
    // The desktop program's service probe says dvnsvc runs: the tasks are only shown.
    bool serviceRuns = false;
    // dorvane-run's task, made from its command line: its history and log list are read, and it
    // becomes the one task of g_TaskServer, instead of the folder's data files.
    const CTaskItem* oneTask = nullptr;
    // How long a data file another program holds open is waited for (the files held).
    std::chrono::milliseconds heldFileWait{5000};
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
        FileHeld,          // another program holds the data file path open (holder)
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
    Stopped,  // a stop signal ended dorvane-run's wait (stopSignal), or the reading of the files (StopAsked)
};

struct SStartResult {
    StartEnd end = StartEnd::Refused;
    SStartRefusal refusal;
    int stopSignal = 0;
    SUnreadDataFiles unread;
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
    // Another program holds the data file held.path open: the start waits for it (said once).
    virtual void SayWaitForFile(const SHeldDataFile& held);
    // dorvane-run: another run holds the lock. Waits a moment and returns 0 to try again, or the
    // stop signal that ended the wait.
    virtual int WaitForTurn(const platform::RunnerLock::Holder& holder);
    // Whether a stop was asked (SIGTERM) while the start reads the files: asked between the stages of
    // a file and between its tasks (model/ReadStop.h), and the start then ends Stopped. False here.
    virtual bool StopAsked();
};

// The start of a runner on the data folder chosen (DataFolderPath(), ending in '/'); lock is held
// from it on when the result is Run. Why the tasks are only shown (as root, beside the service, in a
// folder another account may write) is the program's use of the folder (model/DataFolderUse.h),
// which the start decides.
SStartResult StartRunner(const SRunnerStart& start, platform::RunnerLock& lock, RunnerVoice& voice);
