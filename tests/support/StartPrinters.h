#pragma once
// How a failing test shows the values of the start's decisions (model/DataFolderUse.h,
// engine/RunnerRules.h, engine/RunnerStart.h): by their names, "FolderUse::ShowsAsRoot", instead of
// the raw bytes GoogleTest prints for an enum it has no printer for. A test that compares them
// includes this header; the printers sit beside the enums' namespace, where GoogleTest looks.

#include "engine/RunnerRules.h"
#include "engine/RunnerStart.h"
#include "model/DataFolderUse.h"

#include <ostream>

void PrintTo(FolderUse use, std::ostream* os);
void PrintTo(StartEnd end, std::ostream* os);
void PrintTo(SStartRefusal::Kind kind, std::ostream* os);
void PrintTo(Runner runner, std::ostream* os);
void PrintTo(HeldLock held, std::ostream* os);
void PrintTo(AsRoot asRoot, std::ostream* os);
void PrintTo(OtherWriters others, std::ostream* os);
void PrintTo(FolderTasks tasks, std::ostream* os);
void PrintTo(AllUsersTasks tasks, std::ostream* os);
