#pragma once
// What a wizard page does each time it is shown: Back and Next, and the sheet title of its step.

#include "wizard/WizardSteps.h"

namespace platform::ui {
class PropertyPage;
}

void ActivateWizardStep(platform::ui::PropertyPage& page, WizardStep step);
