#pragma once
// The restore file tab of the property sheet in edit mode: stores the list when it is left.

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
