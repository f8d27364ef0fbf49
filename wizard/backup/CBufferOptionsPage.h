#pragma once
// The wizard's buffer page: Next stores the buffer options when the size is valid.

#include "wizard/backup/CBufferOptionsPageBase.h"

class CBufferOptionsPage : public CBufferOptionsPageBase {
    Q_OBJECT
public:
    explicit CBufferOptionsPage(TaskDraft& draft);

protected:
    bool OnSetActive() override;
    int OnWizardNext() override;
};
