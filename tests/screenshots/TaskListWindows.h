#pragma once
// The task list with tasks of every type and status in each list style, the task log viewer and
// the small dialogs of the task commands, for the screenshots.

#include "SaveShot.h"

#include "AppWindows.h"

namespace screenshots {

bool SaveTaskListWindows(const SaveShot& save);

} // namespace screenshots
