/*
 * Wizard compression page. It sets its header text, marks the compression step on entry and stores
 * the settings on Next without any check, so Next always returns 0.
 */
#include "wizard/CCompressionOptionsPage.h"

#include "wizard/ActivateWizardStep.h"

CCompressionOptionsPage::CCompressionOptionsPage() : CCompressionPageBase(293, true) {
    SetHeaderTitle(tr("Compression Options"));
    SetHeaderSubtitle(
        tr("Compress the SQL backup file(s) to the ZIP (*.7z or *.zip) or GZIP (*.gz) archive(s)."));
}

bool CCompressionOptionsPage::OnSetActive() {
    ActivateWizardStep(*this, WizardStep::Compression);
    return true;
}

int CCompressionOptionsPage::OnWizardNext() {
    Store();
    return 0;
}
