#pragma once
// The wizard's "Databases and Tables" page (types 1, 2 and 7). It shows the databases the server
// page loaded each time it is entered right after that page (m_nLastPageID 133); coming back to
// it from a later page keeps the user's checks. Next stores the choice and the nine switches;
// Back to the server page forgets the task's dump options.

#include "wizard/CDatabasePickerPage.h"

class CChooseDatabasesPage : public CDatabasePickerPage {
    Q_OBJECT
public:
    CChooseDatabasesPage();

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;
};
