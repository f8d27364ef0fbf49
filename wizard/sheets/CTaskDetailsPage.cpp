/*
 * Builds the wizard's summary page and stamps a new task on Finish. OnSetActive sets the wizard
 * step with only Back and Finish enabled, then rebuilds the text from the draft's task item, type
 * and type text. OnWizardFinish touches only a draft in SheetMode::New.
 */
#include "wizard/sheets/CTaskDetailsPage.h"

#include "engine/CTaskServer.h"
#include "model/NewTaskFiles.h"
#include "model/TaskCodes.h"
#include "model/TaskTimeConversion.h"
#include "platform/Clock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "wizard/sheets/ActivateWizardStep.h"
#include "wizard/sheets/TaskSummaryText.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using platform::ui::WithControlId;

CTaskDetailsPage::CTaskDetailsPage(TaskDraft& draft)
    : TaskDraftPage(draft, page_id::kSummary, tr("Task Information")),
      m_summary(WithControlId(new QPlainTextEdit(this), kSummary)) {
    const QString hint =
        tr("Click Finish to create a new task, or click Back if you want to review or change any settings.");
    SetHeaderTitle(tr("Task Information"));
    SetHeaderSubtitle(hint);
    m_summary->setReadOnly(true);
    // Without wrapping, each summary line stays one line and long values scroll sideways.
    m_summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The hint above the summary is the header's subtitle already.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Task Information:"), this));
    layout->addWidget(m_summary, 1);
}

bool CTaskDetailsPage::OnSetActive() {
    ActivateWizardStep(*this, m_draft, WizardStep::Summary,
                       platform::ui::PSWIZB_BACK | platform::ui::PSWIZB_FINISH);
    // The summary is built from the draft as it stands now, so a change made after going Back
    // shows here.
    QString summary = TaskSummaryText(m_draft.m_taskItem, m_draft.m_nTaskType, m_draft.m_strTaskTypeText);
    // The widget keeps lines by line feed alone.
    m_summary->setPlainText(summary.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return true;
}

bool CTaskDetailsPage::OnWizardFinish() {
    // In any mode but New, Finish succeeds without touching the task.
    if (m_draft.m_nMode != SheetMode::New)
        return true;
    CTaskItem& task = m_draft.m_taskItem;
    task.SetTaskStatus(TaskStatus::Stopped);
    // The creation time is the clock's current time, converted to the task's own time format.
    task.SetCreateTime(DateTimeToTaskTime(platform::Clock::Now()));
    // NameNewTaskFiles receives copies of every task the server holds, taken by index from 0 to
    // GetTaskCount() - 1, along with the new task.
    std::vector<CTaskItem> others;
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        others.push_back(g_TaskServer.GetTaskCopy(i));
    NameNewTaskFiles(task, others);
    return true;
}
