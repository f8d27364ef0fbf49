#pragma once
// Every page of the new-task wizard and every tab of the task property sheet, in edit and view
// mode, for each of the eight task types, on a filled task of the type; the wizard pages are
// reached by jumping to them, so nothing connects. Files "type3-wizard-03-source-database",
// "type3-edit-source-database", "type3-view-source-database".

#include "SaveShot.h"

namespace screenshots {

// Saves every shot through `save`; false when one failed or a page opened a message box or dialog.
bool SaveEveryTypeShots(const SaveShot& save);

} // namespace screenshots
