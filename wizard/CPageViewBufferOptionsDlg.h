#pragma once
// The property sheet's buffer tab in view mode: whether the buffer is used and how many records
// it stores, read-only.

#include "wizard/TaskDraftPage.h"

class CPageViewBufferOptionsDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageViewBufferOptionsDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
};
