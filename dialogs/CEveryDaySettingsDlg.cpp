#include "dialogs/CEveryDaySettingsDlg.h"

// Gives the shared run-time dialog its caption and a frame titled Every Day around the time.
CEveryDaySettingsDlg::CEveryDaySettingsDlg(QWidget* parent)
    : CRunTimeSettingsDlg(tr("Every Day Settings..."), tr("Every Day"), parent) {}
