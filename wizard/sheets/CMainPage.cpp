/*
 * Shows the wizard's first page without a header. The page has a large bold greeting, a line
 * naming the kind of task about to be created, and a hint about Next and Cancel. Each time the
 * page is shown, it checks the draft's task type and replaces an invalid one. It then writes the
 * type's display name into m_strTaskTypeText, which the name page and the summary page read later.
 */
#include "wizard/sheets/CMainPage.h"

#include "model/TaskCodes.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/sheets/TaskTypeText.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CMainPage::CMainPage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kWelcome, tr("Welcome")),
      m_title(WithControlId(new QLabel(this), kTitle)),
      m_taskType(WithControlId(new QLabel(this), kTaskType)) {
    SetHeaderVisible(false);
    m_title->setWordWrap(true);
    m_taskType->setWordWrap(true);
    auto* next = new QLabel(tr("Click Next to continue, or Cancel to exit."), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    // The gap is one line of the title's font as it stands here, before OnInitDialog enlarges it.
    // So the gap keeps the normal text height.
    layout->addSpacing(m_title->fontMetrics().height());
    layout->addWidget(m_taskType);
    layout->addStretch(1);
    layout->addWidget(next);
}

void CMainPage::OnInitDialog() {
    QFont font = m_title->font();
    // The font is scaled by 1.6 and made bold, so a 10 pt font becomes a 16 pt bold title.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    m_title->setFont(font);
    m_title->setText(tr("Welcome to Dorvane Task Wizard"));
}

bool CMainPage::OnSetActive() {
    platform::ui::PropertySheet* sheet = GetSheet();
    sheet->SetTitle(tr("Welcome to the Task Wizard"));
    sheet->SetWizardButtons(platform::ui::PSWIZB_NEXT);
    // The draft's type and the task item's type are both reset, so they agree when a later page
    // reads either one.
    if (!IsTaskType(m_draft.m_nTaskType)) {
        m_draft.m_nTaskType = TaskType::BackupToSqlFiles;
        m_draft.m_taskItem.SetTaskType(TaskType::BackupToSqlFiles);
    }
    // The type text is recomputed on every activation, so it follows whatever type the draft holds
    // now.
    m_draft.m_strTaskTypeText = TaskTypeName(m_draft.m_nTaskType).toStdString();
    m_taskType->setText(
        tr("Create a new task to schedule %1.").arg(QString::fromStdString(m_draft.m_strTaskTypeText)));
    return true;
}
