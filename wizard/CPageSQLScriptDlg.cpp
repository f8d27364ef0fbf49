/*
 * SQL script tab of the property sheet. It shows the stored script with focus in the editor and
 * locks the editor and the file button in view mode. In edit mode it stores the typed script on
 * leaving.
 */
#include "wizard/CPageSQLScriptDlg.h"

#include "wizard/CTaskSheet.h"

#include <QPlainTextEdit>
#include <QPushButton>

CPageSQLScriptDlg::CPageSQLScriptDlg()
    : PropertyPage(233, tr("SQL Script")), m_form(BuildSqlScriptForm(*this, true)) {
    connect(m_form.addFromFile, &QPushButton::clicked, this, &CPageSQLScriptDlg::OnAddScriptFromFile);
}

void CPageSQLScriptDlg::OnInitDialog() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    ShowStoredScript(*sheet, *m_form.script, this);
    m_form.script->setFocus();
    if (sheet->m_nMode == CTaskSheet::kView) {
        m_form.script->setReadOnly(true);
        m_form.addFromFile->setEnabled(false);
    }
}

bool CPageSQLScriptDlg::OnKillActive() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    if (sheet->m_nMode == CTaskSheet::kView)
        return true;
    // StoreTypedScript's result decides whether leaving the tab succeeds.
    return StoreTypedScript(*sheet, *m_form.script, this);
}

void CPageSQLScriptDlg::OnAddScriptFromFile() {
    AddScriptFromFile(this, *m_form.script);
}
