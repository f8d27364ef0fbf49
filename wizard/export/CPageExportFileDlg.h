#pragma once
// The export file tab of the property sheet in edit mode: shows the stored type, folder and
// separators; leaving it checks the folder and stores.

#include "wizard/export/ExportFileForm.h"
#include "wizard/sheets/TaskDraftPage.h"

class CPageExportFileDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageExportFileDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnSelchangeFileType(int index);
    void OnBrowseFolder();

    ExportFileForm m_form;
};
