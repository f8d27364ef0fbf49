/*
 * Builds a read-only buffer tab from a disabled check box and a label. The group and box reuse the
 * edit page's control ids, and both are filled from the task's buffer options when the dialog
 * initialises.
 */
#include "wizard/backup/CPageViewBufferOptionsDlg.h"

#include "model/TaskCodes.h"
#include "platform/ui/ControlId.h"
#include "wizard/backup/CBufferOptionsPageBase.h"
#include "wizard/backup/OptionsViewText.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using platform::ui::FindControl;
using platform::ui::WithControlId;

CPageViewBufferOptionsDlg::CPageViewBufferOptionsDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kViewBuffer, tr("Buffer Mode")) {
    auto* outer = new QVBoxLayout(this);
    auto* group = WithControlId(new QGroupBox(tr("Buffer Mode")), CBufferOptionsPageBase::kGroup);
    auto* box = new QVBoxLayout(group);
    auto* use =
        WithControlId(new QCheckBox(tr("Use buffer mode to speed up the task (it needs enough free memory)")),
                      CBufferOptionsPageBase::kUseBuffer);
    // Disabled, so the box only reports the stored mode; nothing on this page writes it back.
    use->setEnabled(false);
    auto* text = WithControlId(new QLabel(tr("None")), kBufferText);
    // The 20-pixel left margin indents the description beneath the check box.
    text->setContentsMargins(20, 0, 0, 0);
    box->addSpacing(12);
    box->addWidget(use);
    box->addSpacing(12);
    box->addWidget(text);
    box->addStretch(1);
    outer->addWidget(group);
}

void CPageViewBufferOptionsDlg::OnInitDialog() {
    const SBufferOptions options = m_draft.m_taskItem.GetBufferOptions();
    // Checked for any mode but EveryStatement, which is also the only mode BufferModeText reports
    // as "None".
    FindControl<QCheckBox>(this, CBufferOptionsPageBase::kUseBuffer)
        ->setChecked(options.BUFFER_MODE != BufferMode::EveryStatement);
    FindControl<QLabel>(this, kBufferText)->setText(BufferModeText(options));
}
