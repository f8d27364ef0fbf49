/*
 * The wizard's SQL script page fills the box with the stored statements on init. Each time the
 * page becomes active, it marks the wizard step and gives the box focus. On Next it splits the
 * typed script and stores it in the task.
 */
#include "wizard/script/CSQLScriptPage.h"

#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QPlainTextEdit>
#include <QPushButton>

CSQLScriptPage::CSQLScriptPage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kSqlScript, tr("SQL Script")), m_form(BuildSqlScriptForm(*this, true)) {
    SetHeaderTitle(tr("SQL Script"));
    SetHeaderSubtitle(tr("Please enter the SQL script into the box."));
    connect(m_form.addFromFile, &QPushButton::clicked, this, &CSQLScriptPage::OnAddScriptFromFile);
}

void CSQLScriptPage::OnInitDialog() {
    ShowStoredScript(m_draft, *m_form.script, this);
}

bool CSQLScriptPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::SqlScript);
    m_form.script->setFocus();
    return true;
}

// Returns 0 when StoreTypedScript stored the statements and -1 when it refused: an empty script,
// or a DELIMITER or quote warning the user answered with No.
int CSQLScriptPage::OnWizardNext() {
    return StoreTypedScript(m_draft, *m_form.script, this) ? 0 : -1;
}

void CSQLScriptPage::OnAddScriptFromFile() {
    AddScriptFromFile(this, *m_form.script);
}
