#pragma once
// The task type chooser, the new-task wizard's welcome, task name and summary pages, and the
// task property sheet, with realistic data.

#include "SaveShot.h"

#include <functional>

class QWidget;

namespace screenshots {

// Saves every shot through `save`; false when one failed.
bool SaveTaskSheetShots(const SaveShot& save);

} // namespace screenshots
