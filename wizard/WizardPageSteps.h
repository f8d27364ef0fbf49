#pragma once
// What a wizard page does when it becomes active: asks for Back and Next and sets the sheet title
// of its step.

#include "wizard/WizardSteps.h"

namespace platform::ui {
class PropertyPage;
}

void ShowWizardStep(platform::ui::PropertyPage& page, WizardStep step);
