#pragma once
// The property sheet's first tab "Task Type": the task's name, type text and comment. In edit
// mode leaving the tab (another tab, or OK) stores name and comment when the name is not empty
// and no other task has it; in view mode both are read-only and nothing is stored.

#include "wizard/sheets/TaskDraftPage.h"
#include "wizard/sheets/TaskNameForm.h"

class CPageTaskTypeDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageTaskTypeDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    TaskNameForm m_form;
};
