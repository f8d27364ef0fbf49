#pragma once
// "Advanced Settings...": the switches of the SQL dump a backup or copy task writes, on a copy
// of the task's options. The caller fills m_BackupOptions, sets m_bReadOnly for a task that is
// only looked at, runs the dialog and, on OK of an editable one, stores m_BackupOptions.

#include "model/CTaskItem.h"
#include "model/SBackupOptions.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class DigitsEdit;

class CBackupSettingsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFlushTables = 1426;
    static constexpr int kLockTables = 1156;
    static constexpr int kQuoteNames = 1397;
    static constexpr int kSetNames = 1396;
    static constexpr int kFlushLogs = 1223;
    static constexpr int kAddCreateDatabase = 1421;
    static constexpr int kAddLockTables = 1422;
    static constexpr int kAddDropTable = 1423;
    static constexpr int kAddDeleteAll = 1424;
    static constexpr int kAddSetNames = 1409;
    static constexpr int kUseFullInsert = 1401;
    static constexpr int kUseInsertDelayed = 1402;
    static constexpr int kUseInsertIgnore = 1403;
    static constexpr int kUseReplace = 1425;
    static constexpr int kSetAutocommit = 1416;
    static constexpr int kSetUniqueChecks = 1420;
    static constexpr int kSetForeignKeyChecks = 1417;
    static constexpr int kSetSqlNotes = 1418;
    static constexpr int kUseInsertRows = 1404;
    static constexpr int kRowsEdit = 1510;
    static constexpr int kRowsLabel = 1513;
    static constexpr int kBlobToHex = 1516;
    static constexpr int kKeywordColumnNames = 1405;
    static constexpr int kDisableKeys = 1407;
    static constexpr int kHelp = 1448;
    static constexpr int kReset = 1133;
    static constexpr int kOk = 1446;
    static constexpr int kCancel = 1447;

    explicit CBackupSettingsDlg(QWidget* parent = nullptr);

    // Runs the dialog on a copy of the task's options and stores the result into the task on OK
    // unless `readOnly`; returns IDOK or IDCANCEL.
    static int EditTaskOptions(QWidget* parent, CTaskItem& task, bool readOnly);

    SBackupOptions m_BackupOptions;
    DigitsEdit* m_spinRows;
    std::int32_t m_bReadOnly = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void ShowOptions(const SBackupOptions& options);
    void OnUseInsertRows();
    void OnClickedOK();
    void OnResetToDefault();

    struct Bound {
        QCheckBox* box;
        std::uint8_t SBackupOptions::*field;
    };
    std::vector<Bound> m_boxes;
    QCheckBox* m_useInsertRows;
    QLabel* m_rowsLabel;
    QPushButton* m_reset;
    bool m_initialised = false;
};
