/*
 * Adds a 31-day check group under the run time. OnInitDialog lets the base select the hour and
 * minute, then shows m_DaysOfMonth in the boxes. On OK, after the run time passes, the boxes are
 * read back and an empty choice is refused.
 */
#include "dialogs/CEveryMonthSettingsDlg.h"

#include "dialogs/CDayChecks.h"
#include "dialogs/ScheduleSettingsChecks.h"

#include <QBoxLayout>

namespace {

// Days 1 to 31, five boxes to a row, so index 0 is day 1, the same order as m_DaysOfMonth.
CDayChecks::Layout MonthDays() {
    CDayChecks::Layout layout{CEveryMonthSettingsDlg::tr("Days of the month"),
                              {},
                              {},
                              5,
                              CEveryMonthSettingsDlg::kSelectAll,
                              CEveryMonthSettingsDlg::kDeselectAll,
                              CEveryMonthSettingsDlg::kInvert};
    for (int day = 1; day <= 31; ++day) {
        layout.labels << DayOrdinal(day);
        layout.ids.push_back(MonthDayControlId(day));
    }
    return layout;
}

} // namespace

CEveryMonthSettingsDlg::CEveryMonthSettingsDlg(QWidget* parent)
    : CRunTimeSettingsDlg(tr("Every Month Settings..."), QString(), parent) {
    m_days = new CDayChecks(MonthDays(), this);
    Body()->addWidget(m_days);
}

void CEveryMonthSettingsDlg::OnInitDialog() {
    CRunTimeSettingsDlg::OnInitDialog();
    m_days->SetFlags(m_DaysOfMonth);
}

bool CEveryMonthSettingsDlg::OnOkChecked() {
    // Runs only after the base has accepted and stored the run time; false keeps the dialog open.
    return ReadDays(*m_days, m_DaysOfMonth, tr("Please choose the days of the month."));
}
