#pragma once
// "Create a new task": the user picks a task type from a list grouped under three headings,
// reads its description and confirms with "Create Task" (not offered on a heading). On IDOK
// m_nTaskType holds the chosen type.

#include "model/TaskCodes.h"

#include <QDialog>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

class CChooseTaskTypeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTaskType = 1528;
    static constexpr int kDescription = 1529;
    static constexpr int kCreateTask = 1353;
    static constexpr int kCancel = 1170;

    explicit CChooseTaskTypeDlg(QWidget* parent = nullptr);

    std::uint8_t m_nTaskType = TaskType::BackupToSqlFiles;

private:
    void OnSelchangeTaskType();
    void OnCreateTask();
    // The type of the selected row; TaskType::None for a heading or no selection.
    std::uint8_t SelectedType() const;

    QComboBox* m_comboTaskType;
    QLabel* m_description;
    QPushButton* m_createTask;
};
