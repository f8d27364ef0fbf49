/*
 * The seven day ids run one after another from Sunday at 1215 to Saturday at 1221. The flags array
 * starts out all zero and is filled from the boxes on every OK that gets past the run-time check,
 * including an OK later refused because no day is chosen.
 */
#pragma once
// The run time and the days of the week of an Every Week schedule.

#include "dialogs/CRunTimeSettingsDlg.h"

#include <array>

class CDayChecks;

class CEveryWeekSettingsDlg : public CRunTimeSettingsDlg {
    Q_OBJECT
public:
    static constexpr int kSunday = 1215;
    static constexpr int kMonday = 1216;
    static constexpr int kTuesday = 1217;
    static constexpr int kWednesday = 1218;
    static constexpr int kThursday = 1219;
    static constexpr int kFriday = 1220;
    static constexpr int kSaturday = 1221;
    static constexpr int kSelectAll = 1212;
    static constexpr int kDeselectAll = 1213;
    static constexpr int kInvert = 1214;

    explicit CEveryWeekSettingsDlg(QWidget* parent = nullptr);

    std::array<std::uint8_t, 7> m_DaysOfWeek{}; // Sunday first

protected:
    void OnInitDialog() override;
    bool OnOkChecked() override;

private:
    CDayChecks* m_days;
};
