#pragma once
// The export table, export file, SQL script and restore file pages of the task sheets, each in
// the wizard, the edit tab and the view tab, with realistic data.

#include "TaskSheetShots.h"

namespace screenshots {

// Saves every shot through `save`; false when one failed.
bool SaveTaskPageShots(const SaveShot& save);

} // namespace screenshots
