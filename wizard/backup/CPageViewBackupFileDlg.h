#pragma once
// The property sheet's backup file tab in view mode: the file type, the kind of backup and its
// settings as text, read-only.

#include "wizard/sheets/TaskDraftPage.h"

class CPageViewBackupFileDlg : public TaskDraftPage {
    Q_OBJECT
public:
    static constexpr int kFileType = 1263;
    static constexpr int kBackupType = 1265;
    static constexpr int kSettings = 1266;

    explicit CPageViewBackupFileDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
};
