/*
 * Each rule is a switch over Runner that names every enumerator. OneRun breaks out, so its answer
 * is the return after the switch, which also answers any out-of-range value.
 */
#include "engine/RunnerRules.h"

#include "model/SharedFileSave.h"

const char* RunnerLockName(Runner runner) {
    switch (runner) {
    case Runner::Desktop:
        return "dorvane";
    case Runner::Service:
        return "dvnsvc";
    case Runner::OneRun:
        break;
    }
    return "dorvane-run";
}

HeldLock WhenLockHeld(Runner runner, const std::string& holder) {
    // Checked before the runner, so even dvnsvc, which refuses every other holder, waits for a
    // save of the shared task list.
    if (holder == kSharedListEditorName)
        return HeldLock::Wait;
    switch (runner) {
    case Runner::Desktop:
        // The desktop program shows alongside only a holder named as the service; any other holder
        // refuses its start.
        return holder == RunnerLockName(Runner::Service) ? HeldLock::OnlyShow : HeldLock::Refuse;
    case Runner::Service:
        return HeldLock::Refuse;
    case Runner::OneRun:
        break;
    }
    // Another dorvane-run ends soon; the desktop program and dvnsvc hold the folder until they stop.
    // A holder that has not written its name yet ("?"), or a lock just released (""), is looked at
    // again.
    return holder == RunnerLockName(Runner::OneRun) || holder == "?" || holder.empty() ? HeldLock::Wait
                                                                                       : HeldLock::Refuse;
}

AsRoot WhenRoot(Runner runner) {
    switch (runner) {
    case Runner::Desktop:
        return AsRoot::OnlyShow;
    case Runner::Service:
        return AsRoot::TakeServiceAccount;
    case Runner::OneRun:
        break;
    }
    return AsRoot::KeepRights;
}

AllUsersTasks WhenAllUsersFolder(Runner runner, bool serviceAccount) {
    switch (runner) {
    case Runner::Desktop:
        return AllUsersTasks::Edit;
    case Runner::Service:
        // dvnsvc runs the all-users tasks only as the service's account; a member's own dvnsvc is
        // refused.
        return serviceAccount ? AllUsersTasks::Run : AllUsersTasks::Refuse;
    case Runner::OneRun:
        break;
    }
    return AllUsersTasks::Run;
}

FolderTasks WhenOthersMayWrite(Runner runner, bool serviceAccount, OtherWriters others) {
    switch (others) {
    case OtherWriters::None:
        return FolderTasks::Run;
    case OtherWriters::AllUsers:
        // On the all-users folder the answer maps one-to-one onto WhenAllUsersFolder's.
        switch (WhenAllUsersFolder(runner, serviceAccount)) {
        case AllUsersTasks::Run:
            return FolderTasks::Run;
        case AllUsersTasks::Edit:
            return FolderTasks::Edit;
        case AllUsersTasks::Refuse:
            return FolderTasks::Refuse;
        }
        break;
    case OtherWriters::Some:
        break;
    }
    // Reached for Some: only dorvane-run runs tasks in a folder another account may write, and the
    // desktop program only shows them.
    switch (runner) {
    case Runner::Desktop:
        return FolderTasks::OnlyShow;
    case Runner::Service:
        return FolderTasks::Refuse;
    case Runner::OneRun:
        break;
    }
    return FolderTasks::Run;
}
