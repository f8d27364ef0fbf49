#pragma once
// The wizard's backup file page of a backup to SQL files: Next stores the file or folder when a
// backup can write there.

#include "wizard/backup/CBackupFilePageBase.h"

class CBackupFilePage : public CBackupFilePageBase {
    Q_OBJECT
public:
    explicit CBackupFilePage(TaskDraft& draft);

protected:
    bool OnSetActive() override;
    int OnWizardNext() override;
};
