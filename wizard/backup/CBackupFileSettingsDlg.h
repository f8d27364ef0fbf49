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
    static constexpr int kOneFile = 1737;
    static constexpr int kFilePerDatabase = 1735;
    static constexpr int kFilePerTable = 1736;
    static constexpr int kFormatLabel = 1739;
    static constexpr int kFormat = 1296;
    static constexpr int kNewSubDir = 1304;
    static constexpr int kKeepDays = 1293;
    static constexpr int kDays = 1294;
    static constexpr int kDaysLabel = 1297;
    static constexpr int kOrLabel = 1298;
    static constexpr int kKeepCopies = 1300;
    static constexpr int kCopies = 1301;
    static constexpr int kCopiesLabel = 1303;
    static constexpr int kReset = 1133;
    static constexpr int kOk = 1452;
    static constexpr int kCancel = 1453;

    explicit CBackupFileSettingsDlg(QWidget* parent = nullptr);

    SBackupOptions m_BackupOptions;
    // Whether the task may back up several databases (model/DatabaseNameFormatRule.h): then a
    // format of one file per table must name the database.
    bool m_bSeveralDatabases = false;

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
