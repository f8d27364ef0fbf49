/*
 * Read-only schedule tab built from a two-entry summary form. On init it reads the draft task's
 * schedule and fills the name line and the settings text. Dates and times use the program's global
 * formats.
 */
#include "wizard/schedule/CPageViewAutoRunOptionsDlg.h"

#include "model/Globals.h"
#include "wizard/schedule/ScheduleViewText.h"
#include "wizard/sheets/SummaryForm.h"
#include "wizard/sheets/WizardPageIds.h"

CPageViewAutoRunOptionsDlg::CPageViewAutoRunOptionsDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewSchedule, tr("Task Scheduler")) {
    // The form adds its controls to this page under the given ids, which OnInitDialog later fills
    // through SetSummaryLine and SetSummaryText.
    SummaryForm form(*this, tr("Task Scheduler"));
    form.AddLine(kScheduleName, tr("Task Scheduler:"));
    form.AddText(kSettings, tr("Settings:"));
}

QString CPageViewAutoRunOptionsDlg::FormatRunTime(std::int32_t hour, std::int32_t minute) {
    // The global qualifier reaches the free FormatRunTime, so this static member does not call
    // itself.
    return ::FormatRunTime(hour, minute, g_SystemOptions.TIME_FORMAT);
}

void CPageViewAutoRunOptionsDlg::OnInitDialog() {
    const SAutoRunOptions options = m_draft.m_taskItem.GetAutoRunOptions();
    SetSummaryLine(*this, kScheduleName, ScheduleViewName(options));
    SetSummaryText(*this, kSettings,
                   ScheduleSettingsText(options, g_SystemOptions.DATE_FORMAT, g_SystemOptions.TIME_FORMAT));
}
