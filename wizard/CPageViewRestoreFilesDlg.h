#pragma once
// The restore file tab of the property sheet in view mode: the stored files and flags, read-only.

#include "platform/ui/PropertyPage.h"

class RestoreFilesPanel;

class CPageViewRestoreFilesDlg : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CPageViewRestoreFilesDlg();

protected:
    void OnInitDialog() override;

private:
    RestoreFilesPanel* m_panel;
};
