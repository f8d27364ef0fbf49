#pragma once
// Chooses one of a task's earlier log files: the task's log list, newest first.

#include "model/STaskLogListItem.h"

#include <QDialog>

#include <vector>

class QListWidget;

class CSelectTaskLogDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLogFilesId = 1561;
    static constexpr int kDisplayId = 1;
    static constexpr int kCancelId = 2;

    // list: the task's log list as read for the window.
    explicit CSelectTaskLogDlg(const std::vector<STaskLogListItem>& list, QWidget* parent = nullptr);

    // After OK: the chosen index into the log list.
    int SelectedLog() const { return m_nSelectedLog; }

    // "&Display", Enter and a double click: refused with a warning while nothing is chosen.
    void accept() override;

private:
    int m_nSelectedLog = -1;
    int m_nEntries = 0;
    QListWidget* m_wndLogFiles;
};
