#pragma once
// The wizard's "Source Tables" page (the database-to-database types). It lists the source
// database's tables, none selected, each time the source database page has loaded them anew since
// it last showed them (RefillsFromLists); coming back from a later page keeps the selection. Next stores the
// one database with its tables and the eight switches; Back keeps every option the task has been given,
// so a round trip through the source database page changes nothing.

#include "wizard/pickers/CTablePickerPage.h"

class CChooseTablesPage : public CTablePickerPage {
    Q_OBJECT
public:
    explicit CChooseTablesPage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    ListsSource m_shownLists;
};
