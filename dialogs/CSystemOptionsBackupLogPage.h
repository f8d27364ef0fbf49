#pragma once
// "Backup and Log": the default backup folder and the size limit of all task logs.

#include "dialogs/COptionsPage.h"

class DigitsEdit;

class CSystemOptionsBackupLogPage : public COptionsPage {
    Q_OBJECT
public:
    explicit CSystemOptionsBackupLogPage(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool OnKillActive() override;

private:
    // Radio 1349 (false) or 1350 (true) checked, the size edit emptied and enabled with it.
    void ShowSizeLimit(bool limited);
    void OnBrowseFolder();
    void OnResetToDefault();

    DigitsEdit* m_maximumSize;
};
