/*
 * Task name tab of the property sheet. It shows the name, the type as text and the description,
 * with the name and description read-only in view mode. Leaving in edit mode checks the name
 * before storing both.
 */
#include "wizard/CPageTaskTypeDlg.h"

#include "wizard/CTaskSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CPageTaskTypeDlg::CPageTaskTypeDlg() : PropertyPage(225, tr("Task Type")), m_form(BuildTaskNameForm(*this)) {}

void CPageTaskTypeDlg::OnInitDialog() {
    const CTaskSheet* sheet = TaskSheetOf(*this);
    m_form.name->setText(QString::fromStdString(sheet->m_taskItem.GetTaskName()));
    m_form.typeText->setText(QString::fromStdString(sheet->m_strTaskTypeText));
    m_form.comment->setPlainText(QString::fromStdString(sheet->m_taskItem.GetTaskDescription()));
    const bool view = sheet->m_nMode == CTaskSheet::kView;
    m_form.name->setReadOnly(view);
    m_form.comment->setReadOnly(view);
}

bool CPageTaskTypeDlg::OnKillActive() {
    CTaskSheet* sheet = TaskSheetOf(*this);
    if (sheet->m_nMode == CTaskSheet::kView)
        return true;
    // A name refused by AcceptTaskName, which is given m_nTaskIndex, returns false before either
    // field is stored.
    if (!AcceptTaskName(m_form, this, tr("Please enter the task name."), sheet->m_nTaskIndex))
        return false;
    sheet->m_taskItem.SetTaskName(m_form.name->text().toStdString());
    sheet->m_taskItem.SetTaskDescription(m_form.comment->toPlainText().toStdString());
    return true;
}
