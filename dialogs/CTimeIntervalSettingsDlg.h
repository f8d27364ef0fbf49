/*
 * The public m_nMinutes carries the interval into and out of the dialog, and it is written only
 * when OK accepts the typed text.
 */
#pragma once
// The interval of a Minutes schedule: 1..99999 minutes.

#include "dialogs/CInitDialog.h"

#include <cstdint>

class DigitsEdit;

class CTimeIntervalSettingsDlg : public CInitDialog {
    Q_OBJECT
public:
    explicit CTimeIntervalSettingsDlg(QWidget* parent = nullptr);

    std::int32_t m_nMinutes = 0;

protected:
    void OnInitDialog() override;

private:
    void OnOK();

    DigitsEdit* m_minutes;
};
