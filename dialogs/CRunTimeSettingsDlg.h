#pragma once
// What the schedule dialogs with a run time share: the hour and minute lists ("00".."23" and
// "00".."59", an item's index is its value), the OK and Cancel buttons, and the OK check of the
// run time. A derived dialog puts its own controls between the time and the buttons.

#include "dialogs/CInitDialog.h"

#include <cstdint>
#include <span>

class QBoxLayout;
class CDayChecks;
class QComboBox;

class CRunTimeSettingsDlg : public CInitDialog {
    Q_OBJECT
public:
    std::int32_t m_nHour = 0;
    std::int32_t m_nMinute = 0;

protected:
    // `caption` of the window; `timeGroup` the title of a group around the time (empty: none).
    CRunTimeSettingsDlg(const QString& caption, const QString& timeGroup, QWidget* parent);
    // Where a derived dialog adds its controls (between the time and the buttons).
    QBoxLayout* Body() const { return m_body; }

    void OnInitDialog() override;
    // OK: the run time, then the dialog's own checks (OnOkChecked); ends with IDOK when all pass.
    void OnOK();
    // The dialog's own part of OK after the run time; false keeps the dialog open.
    virtual bool OnOkChecked() { return true; }
    // A refusal of this dialog: the exclamation box.
    void Warn(const QString& message);
    // Reads the day check boxes into `flags`; with no day chosen, warns with `message` and
    // returns false.
    bool ReadDays(const CDayChecks& days, std::span<std::uint8_t> flags, const QString& message);

private:
    QComboBox* m_hour;
    QComboBox* m_minute;
    QBoxLayout* m_body;
};
