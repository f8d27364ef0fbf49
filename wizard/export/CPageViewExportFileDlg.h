#pragma once
// The export file tab of the property sheet in view mode: type, folder and separators, read-only.

#include "wizard/export/ExportFileForm.h"
#include "wizard/sheets/TaskDraftPage.h"

class CPageViewExportFileDlg : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CPageViewExportFileDlg(TaskDraft& draft);

protected:
    void OnInitDialog() override;

private:
    ExportFileForm m_form;
};
