/*
 * Wizard SQL script page. It shows the stored script once at init and puts focus in the editor on
 * each entry. Next returns 0 only when StoreTypedScript accepts the text, and -1 otherwise.
 */
#include "wizard/CSQLScriptPage.h"

#include "wizard/ActivateWizardStep.h"
#include "wizard/CTaskSheet.h"

#include <QPlainTextEdit>
#include <QPushButton>

CSQLScriptPage::CSQLScriptPage()
    : PropertyPage(143, tr("SQL Script")), m_form(BuildSqlScriptForm(*this, true)) {
    SetHeaderTitle(tr("SQL Script"));
    SetHeaderSubtitle(tr("Please enter the SQL script into the box."));
    connect(m_form.addFromFile, &QPushButton::clicked, this, &CSQLScriptPage::OnAddScriptFromFile);
}

void CSQLScriptPage::OnInitDialog() {
    ShowStoredScript(*TaskSheetOf(*this), *m_form.script, this);
}

bool CSQLScriptPage::OnSetActive() {
    ActivateWizardStep(*this, WizardStep::SqlScript);
    // Focus is set on each entry rather than once at init, so it returns to the editor every time
    // the page is entered.
    m_form.script->setFocus();
    return true;
}

int CSQLScriptPage::OnWizardNext() {
    return StoreTypedScript(*TaskSheetOf(*this), *m_form.script, this) ? 0 : -1;
}

void CSQLScriptPage::OnAddScriptFromFile() {
    AddScriptFromFile(this, *m_form.script);
}
