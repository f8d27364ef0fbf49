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
class QSpinBox;

class CBackupSettingsDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBackupSettingsDlg(QWidget* parent = nullptr);

    // Runs the dialog on a copy of the task's options and stores the result into the task on OK
    // unless `readOnly`; returns IDOK or IDCANCEL.
    static int EditTaskOptions(QWidget* parent, CTaskItem& task, bool readOnly);

    SBackupOptions m_BackupOptions;
    QSpinBox* m_spinRows;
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
