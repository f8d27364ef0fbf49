#pragma once
// The schedule, backup file, compression and buffer pages of the wizard and of the property sheet
// in edit and view mode, and the backup file settings dialog, with realistic data.

#include "TaskSheetShots.h"

namespace screenshots {

bool SaveOptionPageShots(const SaveShot& save);

} // namespace screenshots
