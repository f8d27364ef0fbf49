#pragma once
// Property sheets with sample pages, to show what the sheet layer looks like in both modes.

#include "platform/ui/PropertySheet.h"

#include <memory>

namespace screenshots {

// Three pages: a welcome page with the watermark, a server page, a summary page with Finish.
std::unique_ptr<platform::ui::PropertySheet> MakeSampleWizard();
// Three tabs: task name, server, schedule.
std::unique_ptr<platform::ui::PropertySheet> MakeSampleTabs();

} // namespace screenshots
