/*
 * The SQL script tab of the view sheet is a read-only box without the file button. It is filled
 * with the stored statements on init, and nothing is stored back.
 */
#include "wizard/script/CPageViewSQLScriptDlg.h"

#include "wizard/sheets/WizardPageIds.h"

CPageViewSQLScriptDlg::CPageViewSQLScriptDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewSqlScript, tr("SQL Script")),
      m_form(BuildSqlScriptForm(*this, false)) {}

void CPageViewSQLScriptDlg::OnInitDialog() {
    ShowStoredScript(m_draft, *m_form.script, this);
}
