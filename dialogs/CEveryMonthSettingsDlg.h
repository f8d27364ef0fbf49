#pragma once
// The run time and the days of the month of an Every Month schedule.

#include "dialogs/CRunTimeSettingsDlg.h"

#include <array>

class CDayChecks;

class CEveryMonthSettingsDlg : public CRunTimeSettingsDlg {
    Q_OBJECT
public:
    // The day boxes carry MonthDayControlId (ScheduleSettingsChecks.h).
    static constexpr int kSelectAll = 1204;
    static constexpr int kDeselectAll = 1205;
    static constexpr int kInvert = 1206;

    explicit CEveryMonthSettingsDlg(QWidget* parent = nullptr);

    std::array<std::uint8_t, 31> m_DaysOfMonth{}; // day 1 first

protected:
    void OnInitDialog() override;
    bool OnOkChecked() override;

private:
    CDayChecks* m_days;
};
