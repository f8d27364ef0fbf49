#pragma once
// The SQL script tab of the property sheet in view mode: the stored statements, read-only.

#include "wizard/script/SqlScriptForm.h"
#include "wizard/sheets/TaskDraftPage.h"

class CPageViewSQLScriptDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageViewSQLScriptDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;

private:
    SqlScriptForm m_form;
};
