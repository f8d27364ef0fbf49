/*
 * The wizard step for compression: the base page is built editable, and Next saves its settings to
 * the draft task.
 */
#include "wizard/backup/CCompressionOptionsPage.h"

#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/WizardPageIds.h"

CCompressionOptionsPage::CCompressionOptionsPage(TaskDraft& draft)
    : CCompressionPageBase(draft, page_id::kCompression, true) {
    SetHeaderTitle(tr("Compression Options"));
    SetHeaderSubtitle(
        tr("Compress the SQL backup file(s) to the ZIP (*.7z or *.zip) or GZIP (*.gz) archive(s)."));
}

// Marks the compression step as the current one of the wizard; the page always accepts being
// shown.
bool CCompressionOptionsPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::Compression);
    return true;
}

// Returns 0 after the settings are stored and -1 when Store refused the ZIP password.
int CCompressionOptionsPage::OnWizardNext() {
    return Store() ? 0 : -1;
}
