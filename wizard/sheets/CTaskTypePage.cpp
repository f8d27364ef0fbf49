/*
 * Drives the wizard's task name page, built from the same form as the property sheet's Task Type
 * tab. OnInitDialog proposes a name and shows the type text. OnSetActive registers the TaskName
 * step. OnWizardNext checks the name and, only when it is accepted, stores name and description
 * into the draft.
 */
#include "wizard/sheets/CTaskTypePage.h"

#include "engine/CTaskServer.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/TaskNameRules.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CTaskTypePage::CTaskTypePage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kTaskName, tr("Task Name")), m_form(BuildTaskNameForm(*this)) {
    SetHeaderTitle(tr("Task Name"));
    SetHeaderSubtitle(tr("Please enter the name of the task."));
}

void CTaskTypePage::OnInitDialog() {
    std::string name = m_draft.m_taskItem.GetTaskName();
    // A task without a name gets a proposed name based on how many tasks the server holds now.
    if (name.empty())
        name = DefaultTaskName(g_TaskServer.GetTaskCount());
    m_form.name->setText(QString::fromStdString(name));
    m_form.typeText->setText(QString::fromStdString(m_draft.m_strTaskTypeText));
    // The description box starts empty and is not loaded from the task item, unlike on the
    // property sheet's tab.
    m_form.comment->clear();
}

bool CTaskTypePage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::TaskName);
    return true;
}

int CTaskTypePage::OnWizardNext() {
    // Returning -1 keeps the wizard on this page with nothing stored. Returning 0 moves to the
    // next page.
    if (!AcceptTaskName(m_form, this, tr("Please enter task name."), m_draft.m_nTaskIndex))
        return -1;
    m_draft.m_taskItem.SetTaskName(m_form.name->text().toStdString());
    m_draft.m_taskItem.SetTaskDescription(m_form.comment->toPlainText().toStdString());
    return 0;
}
