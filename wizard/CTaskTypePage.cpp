/*
 * The wizard's task name page. It shows the task's name (or a default built from the task count),
 * the type text and an empty comment. On Next it checks the name before storing the name and
 * description into the sheet's task.
 */
#include "wizard/CTaskTypePage.h"

#include "engine/CTaskServer.h"
#include "wizard/ActivateWizardStep.h"
#include "wizard/CTaskWizardSheet.h"
#include "wizard/TaskNameRules.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CTaskTypePage::CTaskTypePage() : PropertyPage(132, tr("Task Name")), m_form(BuildTaskNameForm(*this)) {
    SetHeaderTitle(tr("Task Name"));
    SetHeaderSubtitle(tr("Please enter the name of the task."));
}

void CTaskTypePage::OnInitDialog() {
    const CTaskSheet* sheet = TaskSheetOf(*this);
    // A task that has no name yet gets DefaultTaskName for the current number of tasks.
    std::string name = sheet->m_taskItem.GetTaskName();
    if (name.empty())
        name = DefaultTaskName(g_TaskServer.GetTaskCount());
    m_form.name->setText(QString::fromStdString(name));
    m_form.typeText->setText(QString::fromStdString(sheet->m_strTaskTypeText));
    m_form.comment->clear();
}

bool CTaskTypePage::OnSetActive() {
    ActivateWizardStep(*this, WizardStep::TaskName);
    return true;
}

int CTaskTypePage::OnWizardNext() {
    auto* sheet = WizardOf(*this);
    // When AcceptTaskName rejects the name, the page returns -1 and stores nothing into the task.
    if (!AcceptTaskName(m_form, this, tr("Please enter task name."), sheet->m_nTaskIndex))
        return -1;
    sheet->m_taskItem.SetTaskName(m_form.name->text().toStdString());
    sheet->m_taskItem.SetTaskDescription(m_form.comment->toPlainText().toStdString());
    // Records this page's template id as the last page passed before returning 0.
    sheet->m_nLastPageID = TemplateId();
    return 0;
}
