#pragma once
// The wizard's export table page: the tables and views of the source server's databases, moved
// into the export list. When the source server page has loaded the server's lists anew since the
// page last showed them (RefillsFromLists) it starts afresh; Back and Next keep it as it was; Next
// stores the export list.

#include "wizard/sheets/TaskDraftPage.h"

class SelectTablesPanel;

class CSelectTablesPage : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CSelectTablesPage(TaskDraft& draft);

protected:
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    SelectTablesPanel* m_panel;
    ListsSource m_shownLists;
};
