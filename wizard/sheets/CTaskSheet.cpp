#include "wizard/sheets/CTaskSheet.h"

#include "dialogs/HelpTopics.h"
#include "dialogs/TaskTextBoundText.h"
#include "engine/CTaskServer.h"
#include "model/TaskListFileFormat.h"
#include "platform/desktop/HelpKey.h"
#include "platform/desktop/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "wizard/sheets/TaskDraftRules.h"

#include <vector>

namespace {

// The task list as it would be saved with the task in its place (a new task at the end).
std::vector<CTaskItem> TaskListWith(const CTaskItem& task, std::int32_t index) {
    std::vector<CTaskItem> tasks;
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        tasks.push_back(i == index ? task : g_TaskServer.GetTaskCopy(i));
    if (index < 0 || index >= g_TaskServer.GetTaskCount())
        tasks.push_back(task);
    return tasks;
}

} // namespace

CTaskSheet::CTaskSheet(Mode mode, const QString& caption, QWidget* parent, int startPage)
    : PropertySheet(mode, caption, parent, startPage) {
    connect(this, &PropertySheet::HelpRequested, this, &CTaskSheet::OnHelp);
    platform::ui::SetHelpTopic(this, [this] { return help_topics::TaskType(m_draft.m_nTaskType); });
}

void CTaskSheet::OnHelp() {
    if (m_help)
        m_help->ShowTopic(platform::ui::HelpTopicOf(this));
}

bool CTaskSheet::KeepsWhatPageStored(platform::ui::PropertyPage* /*page*/, bool ending) {
    if (!StoresIntoTask(m_draft))
        return true;
    QString refusal = TaskTextRefusal(m_draft.m_taskItem);
    if (refusal.isEmpty() && ending &&
        TaskListOverBound(TaskListWith(m_draft.m_taskItem, m_draft.m_nTaskIndex)))
        refusal = TaskListOverBoundText();
    if (refusal.isEmpty())
        return true;
    platform::ui::MessageBox(this, refusal, platform::ui::MessageIcon::Exclamation);
    return false;
}
