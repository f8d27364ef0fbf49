#pragma once
// What a wizard page does each time it is shown: the buttons (Back and Next unless told), and the
// sheet title of its step.

#include "platform/ui/DialogResult.h"
#include "wizard/sheets/TaskDraft.h"
#include "wizard/sheets/WizardSteps.h"

namespace platform::ui {
class PropertyPage;
}

void ActivateWizardStep(platform::ui::PropertyPage& page, const TaskDraft& draft, WizardStep step,
                        int buttons = platform::ui::PSWIZB_BACK | platform::ui::PSWIZB_NEXT);
