#pragma once
// The wizard's last page: a read-only summary of the new task (rebuilt each time the page is
// shown). Finish stamps a new task with status stopped, its creation time and the names of its
// log-list and history files; in any other mode it changes nothing.

#include "wizard/sheets/TaskDraftPage.h"

class QPlainTextEdit;

class CTaskDetailsPage : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kSummary = 1184;

    explicit CTaskDetailsPage(TaskDraft& draft);

protected:
    bool OnSetActive() override;
    bool OnWizardFinish() override;

private:
    QPlainTextEdit* m_summary;
};
