// What each runner does at its start when another runner holds the data folder, and when it was
// started as root.

#include "engine/RunnerStart.h"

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
