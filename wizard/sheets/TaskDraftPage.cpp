/*
 * Spots changes by snapshot: the controls' input state and the own-choices text are joined on
 * entry and compared on demand.
 */
#include "wizard/sheets/TaskDraftPage.h"

#include "platform/ui/InputState.h"

void TaskDraftPage::NoteShownState() {
    m_shownState = ShownState();
}

bool TaskDraftPage::HasUnstoredChange() const {
    return ShownState() != m_shownState;
}

QString TaskDraftPage::ShownState() const {
    return platform::ui::InputState(*this) + u'\x1d' + OwnChoicesText();
}
