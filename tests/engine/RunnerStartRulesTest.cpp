// What each runner does at its start when another runner holds the data folder, and when it was
// started as root.

#include "engine/RunnerStart.h"
#include "support/StartPrinters.h"

#include <gtest/gtest.h>

TEST(RunnerStartRules, WhenAnotherHoldsTheFolderAndWhenStartedAsRoot) {
    struct HeldCase {
        Runner runner;
        const char* holder;
        HeldLock does;
    } held[] = {
        {Runner::Desktop, "dvnsvc", HeldLock::OnlyShow},
        {Runner::Desktop, "dorvane", HeldLock::Refuse},
        {Runner::Desktop, "dorvane-run", HeldLock::Refuse},
        {Runner::Service, "dvnsvc", HeldLock::Refuse},
        {Runner::Service, "dorvane", HeldLock::Refuse},
        {Runner::Service, "dorvane-run", HeldLock::Refuse},
        {Runner::OneRun, "dorvane-run", HeldLock::Wait},
        {Runner::OneRun, "?", HeldLock::Wait},
        {Runner::OneRun, "dvnsvc", HeldLock::Refuse},
        {Runner::OneRun, "dorvane", HeldLock::Refuse},
        // A member's program saving the task list of all users holds the folder a moment.
        {Runner::Desktop, "dorvane-edit", HeldLock::Wait},
        {Runner::Service, "dorvane-edit", HeldLock::Wait},
        {Runner::OneRun, "dorvane-edit", HeldLock::Wait},
    };
    for (const HeldCase& c : held)
        EXPECT_EQ(WhenLockHeld(c.runner, c.holder), c.does)
            << RunnerLockName(c.runner) << " finds " << c.holder;

    EXPECT_EQ(WhenRoot(Runner::Service), AsRoot::TakeServiceAccount);
    EXPECT_EQ(WhenRoot(Runner::Desktop), AsRoot::OnlyShow);
    EXPECT_EQ(WhenRoot(Runner::OneRun), AsRoot::KeepRights);
    EXPECT_STREQ(RunnerLockName(Runner::Desktop), "dorvane");
    EXPECT_STREQ(RunnerLockName(Runner::Service), "dvnsvc");
    EXPECT_STREQ(RunnerLockName(Runner::OneRun), "dorvane-run");
}

// Every member of the service's group writes the task list of all users: only the service's
// account runs those tasks.
TEST(RunnerStartRules, TheTasksOfAllUsersRunOnlyAsTheServicesAccount) {
    struct Case {
        Runner runner;
        bool serviceAccount;
        AllUsersTasks does;
    } cases[] = {
        {Runner::Service, true, AllUsersTasks::Run},   {Runner::Service, false, AllUsersTasks::Refuse},
        {Runner::Desktop, false, AllUsersTasks::Edit}, {Runner::Desktop, true, AllUsersTasks::Edit},
        {Runner::OneRun, false, AllUsersTasks::Run},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WhenAllUsersFolder(c.runner, c.serviceAccount), c.does)
            << RunnerLockName(c.runner) << (c.serviceAccount ? " as the service's account" : " as a member");
}

// A runner that is not root runs the tasks of a data folder only when no other account may write or
// replace it (or, for the service's account, when it is the folder of all users): whoever writes a
// task list has its tasks run with the rights of the runner that reads it.
TEST(RunnerStartRules, TheTasksOfAFolderOthersMayWriteRunWithNoRunnersRights) {
    struct Case {
        Runner runner;
        bool serviceAccount;
        OtherWriters others;
        FolderTasks does;
    } cases[] = {
        {Runner::Service, false, OtherWriters::None, FolderTasks::Run},
        {Runner::Service, true, OtherWriters::None, FolderTasks::Run},
        {Runner::Desktop, false, OtherWriters::None, FolderTasks::Run},
        {Runner::Desktop, true, OtherWriters::None, FolderTasks::Run},
        {Runner::OneRun, false, OtherWriters::None, FolderTasks::Run},
        {Runner::Service, true, OtherWriters::AllUsers, FolderTasks::Run},
        {Runner::Service, false, OtherWriters::AllUsers, FolderTasks::Refuse},
        {Runner::Desktop, false, OtherWriters::AllUsers, FolderTasks::Edit},
        {Runner::Desktop, true, OtherWriters::AllUsers, FolderTasks::Edit},
        {Runner::OneRun, false, OtherWriters::AllUsers, FolderTasks::Run},
        {Runner::Service, false, OtherWriters::Some, FolderTasks::Refuse},
        {Runner::Service, true, OtherWriters::Some, FolderTasks::Refuse},
        {Runner::Desktop, false, OtherWriters::Some, FolderTasks::OnlyShow},
        {Runner::Desktop, true, OtherWriters::Some, FolderTasks::OnlyShow},
        // Its one task is its command line's, in a folder of its own (cli/RunDataFolder.h).
        {Runner::OneRun, false, OtherWriters::Some, FolderTasks::Run},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WhenOthersMayWrite(c.runner, c.serviceAccount, c.others), c.does)
            << RunnerLockName(c.runner) << (c.serviceAccount ? " as the service's account" : " as a member")
            << ", others " << testing::PrintToString(c.others);
}

// A failing row names the values it compares: every value of the start's decisions by its name.
TEST(RunnerStartRules, AFailingRowNamesTheValuesItCompares) {
    using testing::PrintToString;
    const std::pair<std::string, const char*> names[] = {
        {PrintToString(FolderUse::RunsTasks), "FolderUse::RunsTasks"},
        {PrintToString(FolderUse::ShowsServicesTasks), "FolderUse::ShowsServicesTasks"},
        {PrintToString(FolderUse::ShowsAsRoot), "FolderUse::ShowsAsRoot"},
        {PrintToString(FolderUse::ShowsOthersFolder), "FolderUse::ShowsOthersFolder"},
        {PrintToString(FolderUse::ShowsChangedTasks), "FolderUse::ShowsChangedTasks"},
        {PrintToString(FolderUse::EditsAllUsersTasks), "FolderUse::EditsAllUsersTasks"},
        {PrintToString(StartEnd::Run), "StartEnd::Run"},
        {PrintToString(StartEnd::OnlyShow), "StartEnd::OnlyShow"},
        {PrintToString(StartEnd::Edit), "StartEnd::Edit"},
        {PrintToString(StartEnd::Refused), "StartEnd::Refused"},
        {PrintToString(StartEnd::Stopped), "StartEnd::Stopped"},
        {PrintToString(SStartRefusal::Kind::RightsNotSettled), "SStartRefusal::Kind::RightsNotSettled"},
        {PrintToString(SStartRefusal::Kind::FolderNotUsable), "SStartRefusal::Kind::FolderNotUsable"},
        {PrintToString(SStartRefusal::Kind::LockHeld), "SStartRefusal::Kind::LockHeld"},
        {PrintToString(SStartRefusal::Kind::LockNotMade), "SStartRefusal::Kind::LockNotMade"},
        {PrintToString(SStartRefusal::Kind::NotServiceAccount), "SStartRefusal::Kind::NotServiceAccount"},
        {PrintToString(SStartRefusal::Kind::OthersMayWrite), "SStartRefusal::Kind::OthersMayWrite"},
        {PrintToString(Runner::Desktop), "Runner::Desktop"},
        {PrintToString(Runner::Service), "Runner::Service"},
        {PrintToString(Runner::OneRun), "Runner::OneRun"},
        {PrintToString(HeldLock::Refuse), "HeldLock::Refuse"},
        {PrintToString(HeldLock::OnlyShow), "HeldLock::OnlyShow"},
        {PrintToString(HeldLock::Wait), "HeldLock::Wait"},
        {PrintToString(AsRoot::TakeServiceAccount), "AsRoot::TakeServiceAccount"},
        {PrintToString(AsRoot::OnlyShow), "AsRoot::OnlyShow"},
        {PrintToString(AsRoot::KeepRights), "AsRoot::KeepRights"},
        {PrintToString(OtherWriters::None), "OtherWriters::None"},
        {PrintToString(OtherWriters::AllUsers), "OtherWriters::AllUsers"},
        {PrintToString(OtherWriters::Some), "OtherWriters::Some"},
        {PrintToString(FolderTasks::Run), "FolderTasks::Run"},
        {PrintToString(FolderTasks::Edit), "FolderTasks::Edit"},
        {PrintToString(FolderTasks::OnlyShow), "FolderTasks::OnlyShow"},
        {PrintToString(FolderTasks::Refuse), "FolderTasks::Refuse"},
        {PrintToString(AllUsersTasks::Run), "AllUsersTasks::Run"},
        {PrintToString(AllUsersTasks::Edit), "AllUsersTasks::Edit"},
        {PrintToString(AllUsersTasks::Refuse), "AllUsersTasks::Refuse"},
    };
    for (const auto& [printed, name] : names)
        EXPECT_EQ(printed, name);
    EXPECT_EQ(PrintToString(static_cast<FolderUse>(9)), "FolderUse::(9)") << "a value outside the enum";
}
