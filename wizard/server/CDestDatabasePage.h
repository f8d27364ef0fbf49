#pragma once
// The wizard's destination server and database page of the database-to-database types: the
// destination server and either an existing database or a new one. Next refuses the source
// database itself and stores the server with the database choice.

#include "wizard/sheets/TaskDraftPage.h"

class DestDatabaseGroup;
class ServerFieldsBlock;

class CDestDatabasePage : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CDestDatabasePage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void OnDropdownDatabase();

    ServerFieldsBlock* m_block;
    DestDatabaseGroup* m_database;
};
