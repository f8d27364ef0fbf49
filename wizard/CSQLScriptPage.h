#pragma once
// The wizard's SQL script page: the script as free text, split into statements on Next.

#include "platform/ui/PropertyPage.h"
#include "wizard/SqlScriptForm.h"

class CSQLScriptPage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CSQLScriptPage();

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void OnAddScriptFromFile();

    SqlScriptForm m_form;
};
