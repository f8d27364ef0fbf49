#pragma once
// A page of the task sheets: it works on the sheet's task draft, handed to it when it is built.

#include "platform/ui/PropertyPage.h"
#include "wizard/sheets/TaskDraft.h"

class TaskDraftPage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    TaskDraftPage(TaskDraft& draft, int templateId, const QString& caption)
        : PropertyPage(templateId, caption), m_draft(draft) {}

protected:
    TaskDraft& m_draft;
};
