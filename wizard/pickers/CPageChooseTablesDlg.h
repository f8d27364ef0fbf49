#pragma once
// The property sheet's "Source Tables" edit page (types 3 and 8): the tables stored in the task,
// chosen ones selected; leaving the page stores the choice and the eight switches. A list read
// for another database than the task's source database (the source database was changed on its
// tab) is emptied when the page is shown, so tables are never stored under the wrong database.

#include "wizard/pickers/CTablePickerPage.h"

#include <string>

class CPageChooseTablesDlg : public CTablePickerPage {
    Q_OBJECT
public:
    explicit CPageChooseTablesDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

private:
    // The database the list's tables were read from.
    std::string m_strListDatabase;
};
