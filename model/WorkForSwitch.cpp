#include "model/WorkForSwitch.h"

WorkForDecision DecideWorkFor(const WorkForFacts& facts) {
    if (!facts.changed || facts.writesNothing)
        return {};
    if (facts.intoFolderInUse)
        return {WorkForStep::SwitchBack};
    if (!facts.chosenUsable)
        return {WorkForStep::Refuse};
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
        break;
    }
    return {};
}
