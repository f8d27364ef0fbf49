#pragma once
// The export file tab of the property sheet in view mode: type, folder and separators, read-only.

#include "platform/ui/PropertyPage.h"
#include "wizard/ExportFileForm.h"

class CPageViewExportFileDlg : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CPageViewExportFileDlg();

protected:
    void OnInitDialog() override;

private:
    ExportFileForm m_form;
};
