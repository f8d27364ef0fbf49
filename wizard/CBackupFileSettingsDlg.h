#pragma once
// "Backup File Settings...": how many dump files a run writes and how they are named, whether a
// run gets a folder of its own, and which old backups are deleted. Works on m_BackupOptions,
// which the caller sets before running the dialog and takes back as a whole after OK.

#include "model/SBackupOptions.h"

#include <QDialog>

#include <cstdint>

class CBackupFileSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBackupFileSettingsDlg(QWidget* parent = nullptr);

    SBackupOptions m_BackupOptions;

    // Shows m_BackupOptions (called when the dialog is shown).
    void OnInitDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnFileMode(std::uint8_t fileMode);
    void OnKeepDays();
    void OnKeepCopies();
    void OnResetToDefault();
    void OnClickedOK();
    // Shows the file mode, format, sub-folder and keep settings of `options`; the keep numbers
    // only when `withNumbers`.
    void ShowOptions(const SBackupOptions& options, bool withNumbers);
    void EnableKeepBoxes();
    void Refuse(const QString& message, int focusId);

    bool m_initialised = false;
};
