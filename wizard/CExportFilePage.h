#pragma once
// The wizard's export file page: the file type, the folder and, for CSV and TEXT, the separators
// as typed and whether a line of column names comes first. It starts with CSV and its defaults;
// Next checks the folder (making its last level) and stores.

#include "platform/ui/PropertyPage.h"
#include "wizard/ExportFileForm.h"

class CExportFilePage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CExportFilePage();

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void OnSelchangeFileType(int index);
    void OnBrowseFolder();

    ExportFileForm m_form;
};
