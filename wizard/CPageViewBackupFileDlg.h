#pragma once
// The property sheet's backup file tab in view mode: the file type, the kind of backup and its
// settings as text, read-only.

#include "wizard/TaskDraftPage.h"

class CPageViewBackupFileDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageViewBackupFileDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
};
