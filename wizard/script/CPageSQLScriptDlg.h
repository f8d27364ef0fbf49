#pragma once
// The SQL script tab of the property sheet in edit mode: the script is split and stored when the
// tab is left.

#include "wizard/script/SqlScriptForm.h"
#include "wizard/sheets/TaskDraftPage.h"

class CPageSQLScriptDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageSQLScriptDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnAddScriptFromFile();

    SqlScriptForm m_form;
};
