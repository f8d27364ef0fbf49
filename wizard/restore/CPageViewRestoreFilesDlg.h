#pragma once
// The restore file tab of the property sheet in view mode: the stored files and flags, read-only.

#include "wizard/sheets/TaskDraftPage.h"

class RestoreFilesPanel;

class CPageViewRestoreFilesDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageViewRestoreFilesDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;

private:
    RestoreFilesPanel* m_panel;
};
