#pragma once
// The wizard's SQL script page: the script as free text, split into statements on Next.

#include "wizard/script/SqlScriptForm.h"
#include "wizard/sheets/TaskDraftPage.h"

class CSQLScriptPage : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CSQLScriptPage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void OnAddScriptFromFile();

    SqlScriptForm m_form;
};
