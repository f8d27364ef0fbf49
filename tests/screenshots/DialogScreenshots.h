#pragma once
// The dialogs shared by the main window and the wizard, and the management dialogs, with
// realistic data.

#include "SaveShot.h"

#include <functional>

class QWidget;

namespace screenshots {

// Saves each dialog (and each page of the options sheet) through `save`; false when one failed.
bool SaveDialogScreenshots(const SaveShot& save);

} // namespace screenshots
