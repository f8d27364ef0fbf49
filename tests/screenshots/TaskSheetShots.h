#pragma once
// The task type chooser, the new-task wizard's welcome, task name and summary pages, and the
// task property sheet, with realistic data.

#include <functional>

class QWidget;

namespace screenshots {

using SaveShot = std::function<bool(QWidget&, const char* name)>;

// Saves every shot through `save`; false when one failed.
bool SaveTaskSheetShots(const SaveShot& save);

} // namespace screenshots
