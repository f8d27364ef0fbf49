#pragma once
// The SQL script tab of the property sheet in view mode: the stored statements, read-only.

#include "platform/ui/PropertyPage.h"
#include "wizard/SqlScriptForm.h"

class CPageViewSQLScriptDlg : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CPageViewSQLScriptDlg();

protected:
    void OnInitDialog() override;

private:
    SqlScriptForm m_form;
};
