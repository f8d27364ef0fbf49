#pragma once
// The property sheet's backup file tab in edit mode: leaving it stores the file or folder when a
// backup can write there.

#include "wizard/backup/CBackupFilePageBase.h"

class CPageBackupFileDlg : public CBackupFilePageBase {
    Q_OBJECT
public:
    explicit CPageBackupFileDlg(TaskDraft& draft);

protected:
    bool OnKillActive() override;
};
