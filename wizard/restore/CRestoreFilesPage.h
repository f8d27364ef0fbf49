#pragma once
// The wizard's restore file page: the ordered backup files of a restore task, the two
// continue-on-error flags and the archive password. Next asks whether the user accepts that the
// files' DROP and DELETE statements change the destination, then stores.

#include "wizard/sheets/TaskDraftPage.h"

class RestoreFilesPanel;

class CRestoreFilesPage : public TaskDraftPage {
    Q_OBJECT
public:
    explicit CRestoreFilesPage(TaskDraft& draft);

protected:
    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    RestoreFilesPanel* m_panel;
};
