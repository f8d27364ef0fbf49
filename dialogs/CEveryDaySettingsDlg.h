#pragma once
// The run time of an Every Day schedule.

#include "dialogs/CRunTimeSettingsDlg.h"

class CEveryDaySettingsDlg : public CRunTimeSettingsDlg {
    Q_OBJECT
public:
    explicit CEveryDaySettingsDlg(QWidget* parent = nullptr);
};
