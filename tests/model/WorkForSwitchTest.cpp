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

// Each row names the facts that hold and the decision's fields that are set; the rest keep their
// defaults (false, NotAsked, Keep).
const Case kCases[] = {
    {"no change", {.chosenUsable = true, .taskListThere = true}, {.step = Step::Keep}},
    {"no change, the folder unusable", {}, {.step = Step::Keep}},
    // Root only shows the tasks: no choice written, no folder made, nothing taken along.
    {"root", {.changed = true, .writesNothing = true, .chosenUsable = true}, {.step = Step::Keep}},
    {"root back to the folder in use",
     {.changed = true,
      .writesNothing = true,
      .intoFolderInUse = true,
      .chosenUsable = true,
      .taskListThere = true},
     {.step = Step::Keep}},
    // Back before the restart: the folder in use holds the list; nothing asked, taken or said.
    {"back to the folder in use",
     {.changed = true, .intoFolderInUse = true, .chosenUsable = true, .taskListThere = true},
     {.step = Step::SwitchBack}},
    {"back to the folder in use, unusable now",
     {.changed = true, .intoFolderInUse = true},
     {.step = Step::SwitchBack}},
    {"a folder this account cannot use", {.changed = true, .taskListThere = true}, {.step = Step::Refuse}},
    {"into a folder without a task list",
     {.changed = true, .chosenUsable = true},
     {.step = Step::Switch, .takeTaskListAlong = true}},
    {"into a folder with a task list",
     {.changed = true, .chosenUsable = true, .taskListThere = true},
     {.step = Step::AskWhichTaskList}},
    {"yours kept there",
     {.changed = true, .chosenUsable = true, .taskListThere = true, .answer = Answer::Yours},
     {.step = Step::Switch, .takeTaskListAlong = true, .replaceTaskListThere = true}},
    {"the one there kept",
     {.changed = true, .chosenUsable = true, .taskListThere = true, .answer = Answer::Theirs},
     {.step = Step::Switch}},
    {"backed out",
     {.changed = true, .chosenUsable = true, .taskListThere = true, .answer = Answer::Cancel},
     {.step = Step::Keep}},
    // Out of the all-users folder, whose files every member writes: nothing is asked or taken along.
    {"out of the all-users folder into a folder without a task list",
     {.changed = true, .chosenUsable = true, .fromAllUsersFolder = true},
     {.step = Step::Switch, .takeNothingAlong = true}},
    {"out of the all-users folder into a folder with a task list",
     {.changed = true, .chosenUsable = true, .taskListThere = true, .fromAllUsersFolder = true},
     {.step = Step::Switch, .takeNothingAlong = true}},
    {"out of the all-users folder into one this account cannot use",
     {.changed = true, .fromAllUsersFolder = true},
     {.step = Step::Refuse}},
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
