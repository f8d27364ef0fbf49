#include "wizard/sheets/CTaskSheet.h"

#include "dialogs/HelpTopics.h"
#include "platform/desktop/HelpKey.h"
#include "platform/desktop/HelpViewer.h"

CTaskSheet::CTaskSheet(Mode mode, const QString& caption, QWidget* parent, int startPage)
    : PropertySheet(mode, caption, parent, startPage) {
    connect(this, &PropertySheet::HelpRequested, this, &CTaskSheet::OnHelp);
    platform::ui::SetHelpTopic(this, [this] { return help_topics::TaskType(m_draft.m_nTaskType); });
}

void CTaskSheet::OnHelp() {
    if (m_help)
        m_help->ShowTopic(platform::ui::HelpTopicOf(this));
}
