#include "wizard/CTaskTypePage.h"

#include "engine/CTaskServer.h"
#include "platform/ui/DialogResult.h"
#include "wizard/CTaskWizardSheet.h"
#include "wizard/TaskNameRules.h"
#include "wizard/WizardSteps.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CTaskTypePage::CTaskTypePage() : PropertyPage(132, tr("Task Name")), m_form(BuildTaskNameForm(*this)) {
    SetHeaderTitle(tr("Task Name"));
    SetHeaderSubtitle(tr("Please enter the name of the task."));
}

void CTaskTypePage::OnInitDialog() {
    const CTaskSheet* sheet = TaskSheetOf(*this);
    std::string name = sheet->m_taskItem.GetTaskName();
    if (name.empty())
        name = DefaultTaskName(g_TaskServer.GetTaskCount());
    m_form.name->setText(QString::fromStdString(name));
    m_form.typeText->setText(QString::fromStdString(sheet->m_strTaskTypeText));
    m_form.comment->clear();
}

bool CTaskTypePage::OnSetActive() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    sheet->SetWizardButtons(platform::ui::PSWIZB_BACK | platform::ui::PSWIZB_NEXT);
    sheet->SetTitle(QString::fromStdString(
        WizardStepTitle(sheet->m_nTaskType, sheet->m_strTaskTypeText, WizardStep::TaskName)));
    return true;
}

int CTaskTypePage::OnWizardNext() {
    auto* sheet = qobject_cast<CTaskWizardSheet*>(GetSheet());
    if (!AcceptTaskName(m_form, this, tr("Please enter task name."), sheet->m_nTaskIndex))
        return -1;
    sheet->m_taskItem.SetTaskName(m_form.name->text().toStdString());
    sheet->m_taskItem.SetTaskDescription(m_form.comment->toPlainText().toStdString());
    sheet->m_nLastPageID = TemplateId();
    return 0;
}
