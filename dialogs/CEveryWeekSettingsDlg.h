#pragma once
// The run time and the days of the week of an Every Week schedule.

#include "dialogs/CRunTimeSettingsDlg.h"

#include <array>

class CDayChecks;

class CEveryWeekSettingsDlg : public CRunTimeSettingsDlg {
    Q_OBJECT
public:
    explicit CEveryWeekSettingsDlg(QWidget* parent = nullptr);

    std::array<std::uint8_t, 7> m_DaysOfWeek{}; // Sunday first

protected:
    void OnInitDialog() override;
    bool OnOkChecked() override;

private:
    CDayChecks* m_days;
};
