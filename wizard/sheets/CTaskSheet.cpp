/*
 * Wires behaviour shared by the wizard and the property sheet. A Help request reaches OnHelp,
 * which shows the topic the sheet reports. KeepsWhatPageStored checks the draft after a page has
 * stored into it and, on a refusal, shows the reason and returns false.
 */
#include "wizard/sheets/CTaskSheet.h"

#include "dialogs/HelpTopics.h"
#include "dialogs/TaskTextBoundText.h"
#include "platform/desktop/HelpKey.h"
#include "platform/desktop/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "wizard/sheets/TaskDraftRules.h"

CTaskSheet::CTaskSheet(Mode mode, const QString& caption, QWidget* parent, int startPage)
    : PropertySheet(mode, caption, parent, startPage) {
    connect(this, &PropertySheet::HelpRequested, this, &CTaskSheet::OnHelp);
    // The lambda reads m_draft when a topic is asked for, not when the sheet is built. So the
    // topic follows a type set after construction.
    platform::ui::SetHelpTopic(this, [this] { return help_topics::TaskType(m_draft.m_nTaskType); });
}

void CTaskSheet::OnHelp() {
    // With no viewer set, Help does nothing.
    if (m_help)
        m_help->ShowTopic(platform::ui::HelpTopicOf(this));
}

bool CTaskSheet::KeepsWhatPageStored(platform::ui::PropertyPage* /*page*/, bool ending) {
    if (!StoresIntoTask(m_draft))
        return true;
    QString refusal = TaskTextRefusal(m_draft.m_taskItem);
    // The field text check runs on every call. The task list size check runs only when ending, and
    // only if the text check passed.
    if (refusal.isEmpty() && ending)
        refusal = TaskListWithTaskRefusal(m_draft.m_taskItem, m_draft.m_nTaskIndex);
    if (refusal.isEmpty())
        return true;
    platform::ui::MessageBox(this, refusal, platform::ui::MessageIcon::Exclamation);
    return false;
}
