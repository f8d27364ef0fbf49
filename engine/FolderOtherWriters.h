#pragma once
// Who besides a runner's account may write its data folder, or move or replace it or a level above
// it, as a runner that is not root judges it: as root's service judges a folder (its writers, and
// every level the path goes through), and who that is in words.

#include "engine/RunnerRules.h"

#include <string>

struct SOtherWriters {
    OtherWriters others = OtherWriters::None;
    std::string words; // who may, in words; empty for None and AllUsers
};

// A folder that cannot be opened, and one that its owner alone may write, are None here: the check of
// the folder (model/AppFolders.h CheckDataFolder) says so when the runner cannot use them.
SOtherWriters OtherWritersOf(const std::string& folder);
