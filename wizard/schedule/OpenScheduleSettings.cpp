/*
 * Bridges a schedule type to its settings dialog. Each case copies the fields that type uses from
 * the options into the dialog, runs it modally, and copies them back only on OK. RunTimeDialog
 * covers the types with an hour and minute. Minutes is handled on its own because it has only an
 * interval.
 */
#include "wizard/schedule/OpenScheduleSettings.h"

#include "dialogs/CEveryDaySettingsDlg.h"
#include "dialogs/CEveryMonthSettingsDlg.h"
#include "dialogs/CEveryWeekSettingsDlg.h"
#include "dialogs/CSpecialDateSettingsDlg.h"
#include "dialogs/CTimeIntervalSettingsDlg.h"
#include "model/TaskCodes.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/ModalRunner.h"

using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::RunModal;

namespace {

// Runs a dialog of the run-time family: hour and minute, then the fields of its own type.
template <class Dialog, class In, class Out>
int RunTimeDialog(QWidget* parent, SAutoRunOptions& options, In in, Out out) {
    // A fresh dialog on the stack each time, so nothing carries over between openings.
    Dialog dialog(parent);
    dialog.m_nHour = options.RUN_HOUR;
    dialog.m_nMinute = options.RUN_MINUTE;
    // Type-specific fields are loaded after hour and minute and before the dialog runs.
    in(dialog);
    // On cancel it returns before any write, leaving `options` exactly as passed.
    if (RunModal(dialog) != IDOK)
        return IDCANCEL;
    options.RUN_HOUR = dialog.m_nHour;
    options.RUN_MINUTE = dialog.m_nMinute;
    out(dialog);
    return IDOK;
}

} // namespace

int OpenScheduleSettings(QWidget* parent, SAutoRunOptions& options, std::uint8_t runType) {
    switch (runType) {
    case RunType::Minutes: {
        // Minutes has no run time, so it does not go through RunTimeDialog and touches only
        // RUN_SPEND_MINUTES.
        CTimeIntervalSettingsDlg dialog(parent);
        dialog.m_nMinutes = options.RUN_SPEND_MINUTES;
        if (RunModal(dialog) != IDOK)
            return IDCANCEL;
        options.RUN_SPEND_MINUTES = dialog.m_nMinutes;
        return IDOK;
    }
    case RunType::EveryDay:
        // Every Day uses only hour and minute, so both hooks do nothing.
        return RunTimeDialog<CEveryDaySettingsDlg>(
            parent, options, [](auto&) {}, [](auto&) {});
    case RunType::EveryWeek:
        // The hooks capture `options` by reference and assign the whole day array in each
        // direction.
        return RunTimeDialog<CEveryWeekSettingsDlg>(
            parent, options, [&](auto& d) { d.m_DaysOfWeek = options.DAYS_OF_WEEK; },
            [&](auto& d) { options.DAYS_OF_WEEK = d.m_DaysOfWeek; });
    case RunType::EveryMonth:
        return RunTimeDialog<CEveryMonthSettingsDlg>(
            parent, options, [&](auto& d) { d.m_DaysOfMonth = options.DAYS_OF_MONTH; },
            [&](auto& d) { options.DAYS_OF_MONTH = d.m_DaysOfMonth; });
    case RunType::SpecialDate:
        return RunTimeDialog<CSpecialDateSettingsDlg>(
            parent, options,
            [&](auto& d) {
                d.m_nYear = options.RUN_SPECIAL_YEAR;
                d.m_nMonth = options.RUN_SPECIAL_MONTH;
                d.m_nDay = options.RUN_SPECIAL_DAY;
                d.m_nEveryDays = options.RUN_SPEND_DAYS;
            },
            [&](auto& d) {
                options.RUN_SPECIAL_YEAR = d.m_nYear;
                options.RUN_SPECIAL_MONTH = d.m_nMonth;
                options.RUN_SPECIAL_DAY = d.m_nDay;
                options.RUN_SPEND_DAYS = d.m_nEveryDays;
            });
    // Manual and any unknown code land here and report IDCANCEL, so the caller keeps its values.
    default:
        return IDCANCEL;
    }
}
