#pragma once
// The schedule pages' Settings button: the settings dialog of a schedule type on a schedule.

#include "model/SAutoRunOptions.h"

#include <cstdint>

class QWidget;

// Opens the dialog of `runType` (Minutes, Every Day, Every Week, Every Month, Special Date) with
// the fields of `options` it shows; on OK they are taken back into `options`. Returns IDOK, or
// IDCANCEL (also for a type that has no settings).
int OpenScheduleSettings(QWidget* parent, SAutoRunOptions& options, std::uint8_t runType);
