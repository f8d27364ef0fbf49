/*
 * Adds seven day check boxes in three columns under the run time. OnInitDialog shows m_DaysOfWeek
 * after the base selects the time, and OK reads the boxes back, refusing when no day is chosen.
 */
#include "dialogs/CEveryWeekSettingsDlg.h"

#include "dialogs/CDayChecks.h"

#include <QBoxLayout>

CEveryWeekSettingsDlg::CEveryWeekSettingsDlg(QWidget* parent)
    : CRunTimeSettingsDlg(tr("Every Week Settings..."), QString(), parent) {
    // The labels and ids both run from Sunday, the same order as m_DaysOfWeek, so flag 0 is
    // Sunday.
    m_days = new CDayChecks({tr("Days of the week"),
                             {tr("Sunday"), tr("Monday"), tr("Tuesday"), tr("Wednesday"), tr("Thursday"),
                              tr("Friday"), tr("Saturday")},
                             {kSunday, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday},
                             3,
                             kSelectAll,
                             kDeselectAll,
                             kInvert},
                            this);
    Body()->addWidget(m_days);
}

void CEveryWeekSettingsDlg::OnInitDialog() {
    CRunTimeSettingsDlg::OnInitDialog();
    m_days->SetFlags(m_DaysOfWeek);
}

bool CEveryWeekSettingsDlg::OnOkChecked() {
    // Reached only once the run time has passed; a false result from ReadDays keeps the dialog
    // open.
    return ReadDays(*m_days, m_DaysOfWeek, tr("Please choose the days of the week."));
}
