#pragma once
// The date, run time and repeat interval (every N days, 0 for the date only) of a Special Date
// schedule.

#include "dialogs/CRunTimeSettingsDlg.h"

#include <QString>

class QCalendarWidget;
class QLabel;
class DigitsEdit;

class CSpecialDateSettingsDlg : public CRunTimeSettingsDlg {
    Q_OBJECT
public:
    explicit CSpecialDateSettingsDlg(QWidget* parent = nullptr);

    std::int32_t m_nYear = 0, m_nMonth = 0, m_nDay = 0;
    std::int32_t m_nEveryDays = 0;

    // The date text: empty for year 0; format 3 "2024-03-05", format 2 "05 Mar, 2024", any other
    // "Mar 05, 2024" ("Unknown" for a month outside 1..12 in the named forms).
    static QString FormatDateText(std::int32_t year, std::int32_t month, std::int32_t day,
                                  std::uint8_t dateFormat);

protected:
    void OnInitDialog() override;
    bool OnOkChecked() override;

private:
    void OnSelchangeCalendar();
    void ReadCalendar();

    QCalendarWidget* m_calendar;
    QLabel* m_dateText;
    DigitsEdit* m_everyDays;
};
