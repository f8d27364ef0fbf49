#pragma once
// The wizard's compression page of a backup to SQL files: Next stores the settings as they stand.

#include "wizard/backup/CCompressionPageBase.h"

class CCompressionOptionsPage : public CCompressionPageBase {
    Q_OBJECT
public:
    explicit CCompressionOptionsPage(TaskDraft& draft);

protected:
    bool OnSetActive() override;
    int OnWizardNext() override;
};
