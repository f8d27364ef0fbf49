#pragma once
// The property sheet's "Databases and Tables" edit page (types 1, 2 and 7): the task's stored
// choice in the tree; leaving the page stores the choice and the nine switches.

#include "wizard/pickers/CDatabasePickerPage.h"

class CPageChooseDatabasesDlg : public CDatabasePickerPage {
    Q_OBJECT
public:
    explicit CPageChooseDatabasesDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;
};
