#pragma once
// The database and table pickers of the task sheets (wizard, edit and view pages), the dump
// options dialog (editable and read-only) and the "Enter a database" dialog, with realistic data.

#include "TaskSheetShots.h"

namespace screenshots {

// Saves every shot through `save`; false when one failed.
bool SavePickerShots(const SaveShot& save);

} // namespace screenshots
