#pragma once
// The wizard's "Databases and Tables" page (backups to files or a server, restores from a server).
// It shows the databases the server page loaded each time that page has loaded them anew since it
// last showed them (RefillsFromLists); coming back to it from a later page keeps the user's checks. Next
// stores the choice and the nine switches; Back to the server page forgets the task's dump options.

#include "wizard/pickers/CDatabasePickerPage.h"

class CChooseDatabasesPage : public CDatabasePickerPage {
    Q_OBJECT
public:
    explicit CChooseDatabasesPage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

private:
    ListsSource m_shownLists;
};
