#pragma once
// The dialogs shared by the main window and the wizard, and the management dialogs, with
// realistic data.

#include <functional>

class QWidget;

namespace screenshots {

using SaveWindow = std::function<bool(QWidget& window, const char* name)>;

// Saves each dialog (and each page of the options sheet) through `save`; false when one failed.
bool SaveDialogScreenshots(const SaveWindow& save);

} // namespace screenshots
