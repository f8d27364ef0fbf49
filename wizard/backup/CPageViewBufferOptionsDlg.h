#pragma once
// The property sheet's buffer tab in view mode: whether the buffer is used and how many records
// it stores, read-only.

#include "wizard/sheets/TaskDraftPage.h"

class CPageViewBufferOptionsDlg : public TaskDraftPage {
    Q_OBJECT
public:
    // Beside the group and the box of CBufferOptionsPageBase.h:
    static constexpr int kBufferText = 1492;

    explicit CPageViewBufferOptionsDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
};
