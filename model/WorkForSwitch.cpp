/*
 * Maps the facts to one step in a fixed order. An unchanged choice, or a program that writes
 * nothing, keeps as it is. A choice of the folder in use switches back, and an unusable folder is
 * refused. Only after these is the task list question asked or its answer applied.
 */
#include "model/WorkForSwitch.h"

WorkForDecision DecideWorkFor(const WorkForFacts& facts) {
    if (!facts.changed || facts.writesNothing)
        return {};
    if (facts.intoFolderInUse)
        return {WorkForStep::SwitchBack};
    if (!facts.chosenUsable)
        return {WorkForStep::Refuse};
    // Out of the all-users folder the chosen folder keeps what it holds: nothing to ask.
    if (facts.fromAllUsersFolder)
        return {WorkForStep::Switch, false, false, true};
    // With no task list in the chosen folder, the user's list is taken along and nothing there is
    // replaced.
    if (!facts.taskListThere)
        return {WorkForStep::Switch, true, false};
    switch (facts.answer) {
    case TaskListAnswer::NotAsked:
        return {WorkForStep::AskWhichTaskList};
    case TaskListAnswer::Yours:
        return {WorkForStep::Switch, true, true};
    case TaskListAnswer::Theirs:
        return {WorkForStep::Switch, false, false};
    case TaskListAnswer::Cancel:
        // Cancel leaves the switch and falls through to the default Keep decision.
        break;
    }
    return {};
}
