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
    // Radio kUnlimitedSize (false) or kMaximumSize (true) checked, the size edit emptied and enabled with it.
    void ShowSizeLimit(bool limited);
    void OnBrowseFolder();
    void OnResetToDefault();

    DigitsEdit* m_maximumSize;
};
