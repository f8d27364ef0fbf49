#pragma once
// The wizard's "Databases and Tables" page (backups to files or a server, restores from a server).
// It shows the databases the server page loaded each time that page has loaded them anew since it
// last showed them (RefillsFromLists); coming back to it from a later page keeps the user's checks. Next
// stores the choice and the nine switches; Back keeps every option the task has been given (the
// switches, the backup file settings), so a round trip through the server page changes nothing.

#include "wizard/pickers/CDatabasePickerPage.h"

class CChooseDatabasesPage : public CDatabasePickerPage {
    Q_OBJECT
public:
    explicit CChooseDatabasesPage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    ListsSource m_shownLists;
};
