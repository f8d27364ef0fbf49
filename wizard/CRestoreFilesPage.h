#pragma once
// The wizard's restore file page: the ordered backup files of a restore task, the two
// continue-on-error flags and the archive password. Next asks whether the user accepts that the
// files' DROP and DELETE statements change the destination, then stores.

#include "platform/ui/PropertyPage.h"

class RestoreFilesPanel;

class CRestoreFilesPage : public platform::ui::PropertyPage {
    Q_OBJECT
public:
    CRestoreFilesPage();

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    RestoreFilesPanel* m_panel;
};
