#pragma once
// What the Options command does with the "Work for" the user chose on its page: one rule over where
// the program works, what was chosen and what exists, so that the whole table is tested apart from
// any window. The window gathers the facts, asks the question the rule calls for and carries out
// the decision it gets back.

// The answer to "which task list does the chosen folder keep?".
enum class TaskListAnswer {
    NotAsked,
    Yours,  // the user's list goes there; the one there is kept beside it
    Theirs, // the one there stays; the user's stays in the folder in use
    Cancel, // Work for stays as it is (also Escape and the close box)
};

struct WorkForFacts {
    bool changed = false;         // the choice differs from the one in effect
    bool writesNothing = false;   // the program changes nothing in its data folder (root only shows it)
    bool intoFolderInUse = false; // the chosen data folder is the one this run works in
    bool chosenUsable = false;    // this account can use the chosen data folder (CheckDataFolderBelow)
    bool taskListThere = false;   // the chosen data folder holds a task list already
    TaskListAnswer answer = TaskListAnswer::NotAsked;
    // The folder in use is the all-users one: every member of the service's group writes its data
    // files, so none of them becomes this account's own (its tasks would run with this account's
    // rights).
    bool fromAllUsersFolder = false;
};

enum class WorkForStep {
    Keep,             // Work for stays as it is; nothing more is said
    AskWhichTaskList, // ask which task list the chosen folder keeps, then decide again with the answer
    Refuse,           // Work for stays as it is; the window says why the chosen folder cannot be used
    SwitchBack,       // the choice is written; the folder in use holds the tasks as they stand, so
                      // nothing is taken along, nothing noted for the close and nothing said
    Switch,           // the choice is written, the data files the chosen folder lacks are taken along,
                      // and the window says that the switch takes effect at the next start
};

struct WorkForDecision {
    WorkForStep step = WorkForStep::Keep;
    // Switch: the user's task list becomes the chosen folder's (the close saves it there too).
    bool takeTaskListAlong = false;
    // Switch: the task list there is replaced by the user's, kept beside it first.
    bool replaceTaskListThere = false;
    // Switch: no data file of the folder in use is taken along, none is missing or not.
    bool takeNothingAlong = false;

    bool operator==(const WorkForDecision&) const = default;
};

WorkForDecision DecideWorkFor(const WorkForFacts& facts);
