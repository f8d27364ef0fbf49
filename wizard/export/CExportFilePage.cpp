/*
 * The wizard's export step wires the shared form's type box and folder button to the form helpers.
 * It starts the form on the first type and stores through StoreExportOptions when Next is pressed.
 */
#include "wizard/export/CExportFilePage.h"

#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QComboBox>
#include <QPushButton>

CExportFilePage::CExportFilePage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kExportFile, tr("Export File")),
      m_form(BuildExportFileForm(*this, true)) {
    SetHeaderTitle(tr("Export Tables to Files"));
    SetHeaderSubtitle(tr("Export the tables to the CSV / XML / HTML / TEXT files."));
    // Another type chosen; the one already shown chosen again changes nothing.
    connect(m_form.type, &QComboBox::currentIndexChanged, this, &CExportFilePage::OnSelchangeFileType);
    connect(m_form.browse, &QPushButton::clicked, this, &CExportFilePage::OnBrowseFolder);
}

void CExportFilePage::OnInitDialog() {
    // The combo already sits at index 0 after it is built, so this emits no change signal. The
    // explicit SelectExportType below fills in the first type's sample and separators instead.
    m_form.type->setCurrentIndex(0);
    ShowExportDirectory(m_form, m_draft.m_taskItem);
    SelectExportType(m_form, 0);
}

bool CExportFilePage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::ExportFile);
    return true;
}

int CExportFilePage::OnWizardNext() {
    // Returns 0 when the options were stored, and -1 when a check refused them after showing its
    // message.
    return StoreExportOptions(m_form, m_draft.m_taskItem, this) ? 0 : -1;
}

void CExportFilePage::OnSelchangeFileType(int index) {
    SelectExportType(m_form, index);
}

void CExportFilePage::OnBrowseFolder() {
    BrowseExportFolder(m_form, this);
}
