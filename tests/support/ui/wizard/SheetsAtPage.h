#pragma once
// Task sheets opened at one page, as the option page tests need them: a new-task wizard or a
// property sheet on a given task, shown, with the page of a template id active.

#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"

#include <QAbstractButton>

#include <memory>

namespace wizardtest {

// A new-task wizard for the task's type on a copy of `task`, showing the page `templateId`.
std::unique_ptr<CTaskWizardSheet> WizardAt(const CTaskItem& task, int templateId);
// A property sheet in `mode` (2 edit, 0 view) on a copy of `task`, showing the tab `templateId`.
std::unique_ptr<CTaskPropertySheet> PropertySheetAt(const CTaskItem& task, std::uint8_t mode, int templateId);

// A task of this type and name with default settings.
CTaskItem NewTask(int type, const char* name);

// Clicks the button (check box, radio button, push button) `id` of a dialog or page; it must be
// shown and enabled.
void ClickButton(QWidget* window, int id);
// Clicks the button (check box, radio button, push button) `id` of the sheet's current page; it
// must be shown and enabled.
void ClickControl(platform::ui::PropertySheet& sheet, int id);
// The button `id` of the sheet's current page.
QAbstractButton* Button(platform::ui::PropertySheet& sheet, int id);

} // namespace wizardtest
