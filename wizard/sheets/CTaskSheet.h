#pragma once
// What the new-task wizard and the task property sheet share: the task draft their pages work on
// (each page is handed it when it is built), the Help command, which shows the help topic of
// the task type, and the bounds of what a page stores: a page that stored a text over its field's
// bound (model/TaskFieldBounds.h) stays, and so do OK and Finish when the task list with the task
// would be larger than a task list is read, each with a box that names the bound.

#include "platform/ui/PropertySheet.h"
#include "wizard/sheets/TaskDraft.h"

namespace platform::ui {
class HelpViewer;
}

class CTaskSheet : public platform::ui::PropertySheet {
    Q_OBJECT
public:
    CTaskSheet(Mode mode, const QString& caption, QWidget* parent, int startPage);

    // Where the Help command shows its topic; none: Help does nothing.
    void SetHelpViewer(platform::ui::HelpViewer* help) { m_help = help; }
    platform::ui::HelpViewer* GetHelpViewer() const { return m_help; }

    TaskDraft& Draft() { return m_draft; }
    const TaskDraft& Draft() const { return m_draft; }

protected:
    bool KeepsWhatPageStored(platform::ui::PropertyPage* page, bool ending) override;

    // Declared before the pages of the derived sheets, which keep a reference to it.
    TaskDraft m_draft;

private:
    void OnHelp();

    platform::ui::HelpViewer* m_help = nullptr;
};
