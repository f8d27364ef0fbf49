// The rule of the Options command's "Work for", as one decision table.

#include "model/WorkForSwitch.h"

#include <gtest/gtest.h>

namespace {

using Answer = TaskListAnswer;
using Step = WorkForStep;

struct Case {
    const char* name;
    WorkForFacts facts;
    WorkForDecision decision;
};

// changed, writesNothing, intoFolderInUse, chosenUsable, taskListThere, answer
const Case kCases[] = {
    {"no change", {false, false, false, true, true, Answer::NotAsked}, {Step::Keep}},
    {"no change, the folder unusable", {false, false, false, false, false, Answer::NotAsked}, {Step::Keep}},
    // Root only shows the tasks: no choice written, no folder made, nothing taken along.
    {"root", {true, true, false, true, false, Answer::NotAsked}, {Step::Keep}},
    {"root back to the folder in use", {true, true, true, true, true, Answer::NotAsked}, {Step::Keep}},
    // Back before the restart: the folder in use holds the list; nothing asked, taken or said.
    {"back to the folder in use", {true, false, true, true, true, Answer::NotAsked}, {Step::SwitchBack}},
    {"back to the folder in use, unusable now",
     {true, false, true, false, false, Answer::NotAsked},
     {Step::SwitchBack}},
    {"a folder this account cannot use", {true, false, false, false, true, Answer::NotAsked}, {Step::Refuse}},
    {"into a folder without a task list",
     {true, false, false, true, false, Answer::NotAsked},
     {Step::Switch, true, false}},
    {"into a folder with a task list",
     {true, false, false, true, true, Answer::NotAsked},
     {Step::AskWhichTaskList}},
    {"yours kept there", {true, false, false, true, true, Answer::Yours}, {Step::Switch, true, true}},
    {"the one there kept", {true, false, false, true, true, Answer::Theirs}, {Step::Switch, false, false}},
    {"backed out", {true, false, false, true, true, Answer::Cancel}, {Step::Keep}},
    // Out of the all-users folder, whose files every member writes: nothing is asked or taken along.
    {"out of the all-users folder into a folder without a task list",
     {true, false, false, true, false, Answer::NotAsked, true},
     {Step::Switch, false, false, true}},
    {"out of the all-users folder into a folder with a task list",
     {true, false, false, true, true, Answer::NotAsked, true},
     {Step::Switch, false, false, true}},
    {"out of the all-users folder into one this account cannot use",
     {true, false, false, false, false, Answer::NotAsked, true},
     {Step::Refuse}},
};

TEST(WorkForSwitch, DecidesByWhereTheProgramWorksWhatWasChosenAndWhatExists) {
    for (const Case& c : kCases) {
        const WorkForDecision decision = DecideWorkFor(c.facts);
        EXPECT_EQ(decision.step, c.decision.step) << c.name;
        EXPECT_EQ(decision.takeTaskListAlong, c.decision.takeTaskListAlong) << c.name;
        EXPECT_EQ(decision.replaceTaskListThere, c.decision.replaceTaskListThere) << c.name;
        EXPECT_EQ(decision.takeNothingAlong, c.decision.takeNothingAlong) << c.name;
    }
}

} // namespace
