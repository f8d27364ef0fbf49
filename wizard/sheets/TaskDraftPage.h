#pragma once
// A page of the task sheets: it works on the sheet's task draft, handed to it when it is built, and
// tells whether the user changed something on it that leaving it would store.

#include "platform/ui/PropertyPage.h"
#include "wizard/sheets/TaskDraft.h"

#include <QString>

class TaskDraftPage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    TaskDraftPage(TaskDraft& draft, int templateId, const QString& caption)
        : PropertyPage(templateId, caption), m_draft(draft) {}

    // Called by the sheet each time the page has become the active one: what it shows now is what
    // HasUnstoredChange measures against.
    void NoteShownState();
    // Whether the user changed something on the page since it became active (a control, or one of
    // the page's own choices), which leaving the page would store into the task.
    bool HasUnstoredChange() const;

protected:
    // The page's choices kept apart from its controls (a schedule's settings, say), as text; none
    // by default.
    virtual QString OwnChoicesText() const { return {}; }

    TaskDraft& m_draft;

private:
    QString ShownState() const;

    QString m_shownState;
};
