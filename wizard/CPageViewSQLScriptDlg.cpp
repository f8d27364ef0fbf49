/*
 * SQL script tab in view mode. The script form is built with false and no file button handler,
 * then shows the stored script.
 */
#include "wizard/CPageViewSQLScriptDlg.h"

#include "wizard/CTaskSheet.h"

CPageViewSQLScriptDlg::CPageViewSQLScriptDlg()
    : PropertyPage(237, tr("SQL Script")), m_form(BuildSqlScriptForm(*this, false)) {}

void CPageViewSQLScriptDlg::OnInitDialog() {
    ShowStoredScript(*TaskSheetOf(*this), *m_form.script, this);
}
