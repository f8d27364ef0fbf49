#include "wizard/script/CPageSQLScriptDlg.h"

#include "wizard/sheets/TaskDraftRules.h"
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
    if (!StoresIntoTask(m_draft)) {
        m_form.script->setReadOnly(true);
        m_form.addFromFile->setEnabled(false);
    }
}

bool CPageSQLScriptDlg::OnKillActive() {
    if (!StoresIntoTask(m_draft))
        return true;
    return StoreTypedScript(m_draft, *m_form.script, this);
}

void CPageSQLScriptDlg::OnAddScriptFromFile() {
    AddScriptFromFile(this, *m_form.script);
}
