#pragma once
// The wizard's welcome page, beside the sheet's watermark: greets the user, names the kind of task
// about to be created, and gives the sheet its type text (a type that is not one becomes BackupToSqlFiles).

#include "wizard/sheets/TaskDraftPage.h"

class QLabel;

class CMainPage : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kTitle = 1514;
    static constexpr int kTaskType = 1041;

    explicit CMainPage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;

private:
    QLabel* m_title;
    QLabel* m_taskType;
};
