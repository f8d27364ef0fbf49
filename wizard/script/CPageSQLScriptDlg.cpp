/*
 * The SQL script tab of the edit sheet shows the stored statements in the box on init and gives it
 * focus. When the tab is left, OnKillActive splits and stores the typed script, passing on
 * StoreTypedScript's result: false for an empty script or when the user goes back to fix it.
 */
#include "wizard/script/CPageSQLScriptDlg.h"

#include "wizard/sheets/WizardPageIds.h"

#include <QPlainTextEdit>
#include <QPushButton>

CPageSQLScriptDlg::CPageSQLScriptDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kEditSqlScript, tr("SQL Script")),
      m_form(BuildSqlScriptForm(*this, true)) {
    connect(m_form.addFromFile, &QPushButton::clicked, this, &CPageSQLScriptDlg::OnAddScriptFromFile);
}

void CPageSQLScriptDlg::OnInitDialog() {
    ShowStoredScript(m_draft, *m_form.script, this);
    m_form.script->setFocus();
}

bool CPageSQLScriptDlg::OnKillActive() {
    return StoreTypedScript(m_draft, *m_form.script, this);
}

void CPageSQLScriptDlg::OnAddScriptFromFile() {
    AddScriptFromFile(this, *m_form.script);
}
