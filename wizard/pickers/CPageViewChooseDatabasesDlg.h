#pragma once
// The property sheet's "Databases and Tables" view page (types 1, 2 and 7): the chosen databases
// and, under each, its chosen tables and views, without check marks; it never changes the task.

#include "wizard/pickers/CDatabasePickerPage.h"

class CPageViewChooseDatabasesDlg : public CDatabasePickerPage {
    Q_OBJECT
public:
    explicit CPageViewChooseDatabasesDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
};
