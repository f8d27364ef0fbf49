#pragma once
// The wizard's export file page: the file type, the folder and, for CSV and TEXT, the separators
// as typed and whether a line of column names comes first. It starts with CSV and its defaults;
// Next checks the folder (making its last level) and stores.

#include "wizard/export/ExportFileForm.h"
#include "wizard/sheets/TaskDraftPage.h"

class CExportFilePage : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CExportFilePage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void OnSelchangeFileType(int index);
    void OnBrowseFolder();

    ExportFileForm m_form;
};
