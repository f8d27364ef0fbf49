#pragma once
// The source database tab of the property sheet in edit mode (database-to-database types): the
// source server and the stored database; leaving the tab stores both without connecting.

#include "wizard/sheets/TaskDraftPage.h"

class DropDownComboBox;
class ServerFieldsBlock;

class CPageSourceDatabaseDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageSourceDatabaseDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnDropdownDatabase();

    ServerFieldsBlock* m_block;
    DropDownComboBox* m_database = nullptr;
};
