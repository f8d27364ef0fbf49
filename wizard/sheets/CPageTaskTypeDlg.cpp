/*
 * Backs the property sheet's Task Type tab with the task-name form it shares with the wizard.
 * OnInitDialog copies the name, type text and description from the draft into the form.
 * OnKillActive checks the name and writes name and description back.
 */
#include "wizard/sheets/CPageTaskTypeDlg.h"

#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CPageTaskTypeDlg::CPageTaskTypeDlg(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kEditTaskType, tr("Task Type")), m_form(BuildTaskNameForm(*this)) {}

void CPageTaskTypeDlg::OnInitDialog() {
    m_form.name->setText(QString::fromStdString(m_draft.m_taskItem.GetTaskName()));
    m_form.typeText->setText(QString::fromStdString(m_draft.m_strTaskTypeText));
    m_form.comment->setPlainText(QString::fromStdString(m_draft.m_taskItem.GetTaskDescription()));
    // Edit or view is decided once, when the widgets are filled. The type text is never editable
    // here.
    const bool view = !StoresIntoTask(m_draft);
    m_form.name->setReadOnly(view);
    m_form.comment->setReadOnly(view);
}

bool CPageTaskTypeDlg::OnKillActive() {
    if (!StoresIntoTask(m_draft))
        return true;
    // The draft's task index goes with the name check. A refusal returns before either field is
    // stored, so the task stays as it was.
    if (!AcceptTaskName(m_form, this, tr("Please enter the task name."), m_draft.m_nTaskIndex))
        return false;
    m_draft.m_taskItem.SetTaskName(m_form.name->text().toStdString());
    m_draft.m_taskItem.SetTaskDescription(m_form.comment->toPlainText().toStdString());
    return true;
}
