#pragma once
// The wizard's export table page: the tables and views of the source server's databases, moved
// into the export list. Coming from the source server page (which has just loaded the server's
// lists) it starts afresh; Back empties it; Next stores the export list.

#include "platform/ui/PropertyPage.h"

class SelectTablesPanel;

class CSelectTablesPage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CSelectTablesPage();

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

private:
    SelectTablesPanel* m_panel;
};
