#pragma once
// The wizard's task name page: the task's name (proposed as "Task <n>" for a task without one),
// its type text and a comment. Next stores name and comment when the name is not empty and no
// other task has it.

#include "wizard/sheets/TaskDraftPage.h"
#include "wizard/sheets/TaskNameForm.h"

class CTaskTypePage : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CTaskTypePage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    TaskNameForm m_form;
};
