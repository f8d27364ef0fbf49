#pragma once
// Asks for a new name of one task; refuses an empty name, the name of another task and a name that
// makes a copy task land on its source database (as Edit's OK refuses it).

#include <QDialog>

#include <string>

class QLineEdit;

class CRenameTaskDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameId = 1001;
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;

    // index: the task's place in g_TaskServer (its own name does not count as taken).
    CRenameTaskDlg(int taskIndex, const std::string& taskName, QWidget* parent = nullptr);

    // The name the dialog ended with: the new one after OK, the old one otherwise.
    const std::string& TaskName() const { return m_strTaskName; }

    void accept() override;

private:
    int m_nTaskIndex;
    std::string m_strTaskName;
    QLineEdit* m_name;
};
