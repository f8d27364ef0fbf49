#pragma once
// The restore file tab of the property sheet: stores the list when it is left in edit mode; in
// view mode (m_nMode 0) nothing can be changed and nothing is stored.

#include "wizard/sheets/TaskDraftPage.h"

class RestoreFilesPanel;

class CPageRestoreFilesDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageRestoreFilesDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    RestoreFilesPanel* m_panel;
};
