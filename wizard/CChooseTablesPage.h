#pragma once
// The wizard's "Source Tables" page (types 3 and 8). It lists the source database's tables,
// none selected, each time it is entered right after the source database page
// (m_nLastPageID 273); coming back from a later page keeps the selection. Next stores the one
// database with its tables and the eight switches; Back forgets the task's dump options.

#include "wizard/CTablePickerPage.h"

class CChooseTablesPage : public CTablePickerPage {
    Q_OBJECT
public:
    CChooseTablesPage();

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;
};
