#pragma once
// The property sheet's "Source Tables" view page (types 3 and 8): the chosen tables and views of
// the source database and the switches, read-only; it never changes the task.

#include "wizard/pickers/CTablePickerPage.h"

class CPageViewChooseTablesDlg : public CTablePickerPage {
    Q_OBJECT
public:
    explicit CPageViewChooseTablesDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
};
