#pragma once
// The export file tab of the property sheet: shows the stored type, folder and separators;
// leaving it in edit mode checks the folder and stores. In view mode (m_nMode 0) it stores nothing.

#include "platform/ui/PropertyPage.h"
#include "wizard/ExportFileForm.h"

class CPageExportFileDlg : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CPageExportFileDlg();

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    void OnSelchangeFileType(int index);
    void OnBrowseFolder();

    ExportFileForm m_form;
};
