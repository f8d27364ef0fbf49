#pragma once
// The export table tab of the property sheet: shows the stored export tables; a Refresh loads the
// source server's databases and starts the choice afresh. Leaving it in edit mode stores the
// export list; in view mode (m_nMode 0) nothing is stored.

#include "platform/ui/PropertyPage.h"

class SelectTablesPanel;

class CPageSelectTablesDlg : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CPageSelectTablesDlg();

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    SelectTablesPanel* m_panel;
};
