#pragma once
// The property sheet's buffer tab in edit mode: leaving it stores the buffer options when the
// size is valid.

#include "wizard/backup/CBufferOptionsPageBase.h"
#include "wizard/sheets/WizardPageIds.h"

class CPageBufferOptionsDlg : public CBufferOptionsPageBase {
    Q_OBJECT
public:
    explicit CPageBufferOptionsDlg(TaskDraft& draft) : CBufferOptionsPageBase(draft, page_id::kEditBuffer) {}

protected:
    bool OnKillActive() override { return Store(); }
};
