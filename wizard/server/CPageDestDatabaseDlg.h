#pragma once
// The destination database tab of the property sheet in edit mode (database-to-database types):
// the destination server and the stored database choice; leaving the tab refuses the source
// database itself and stores the server with the choice.

#include "wizard/sheets/TaskDraftPage.h"

class DestDatabaseGroup;
class ServerFieldsBlock;

class CPageDestDatabaseDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageDestDatabaseDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnDropdownDatabase();

    ServerFieldsBlock* m_block;
    DestDatabaseGroup* m_database;
};
