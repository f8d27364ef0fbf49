#pragma once
// The wizard's source server and database page of the database-to-database types: Next asks, then
// stores the source server with its database, loads the database's tables and views for the
// table page (not again after Back when the fields are unchanged) and fits the backup options to
// the server's version.

#include "wizard/sheets/TaskDraftPage.h"

class DropDownComboBox;
class ServerFieldsBlock;

class CSourceDatabasePage : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CSourceDatabasePage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void OnDropdownDatabase();

    ServerFieldsBlock* m_block;
    DropDownComboBox* m_database = nullptr;
};
