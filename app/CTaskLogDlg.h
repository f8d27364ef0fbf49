#pragma once
// The log of one task: the lines still pending in the task (a copy taken when the viewer opens),
// or the lines of one of its earlier log files (of the task's log list as read for the viewer); it
// deletes what it shows and exports it to a text file.

#include "model/STaskLogItem.h"
#include "model/STaskLogListItem.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QTreeWidget;

class CTaskLogDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLogListId = 1146;
    static constexpr int ID_LOG_DISPLAY_PREVIOUS = 32878;
    static constexpr int ID_LOG_DELETE_CURRENT = 32879;
    static constexpr int ID_LOG_CLOSE = 32835;
    static constexpr int ID_LOG_EXPORT_TXT = 32837;

    CTaskLogDlg(int taskIndex, const std::string& taskName, std::vector<STaskLogItem> lines,
                std::vector<STaskLogListItem> logList, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_wndLogList; }
    QAction* Command(int id) const;
    const std::vector<STaskLogItem>& Lines() const { return m_arrLogItems; }
    // The task's log list that the viewer offers.
    const std::vector<STaskLogListItem>& LogList() const { return m_arrLogList; }
    // -1 while the pending lines are shown, else the shown file's index in the log list.
    int LogFileIndex() const { return m_nLogFileIndex; }

    void OnDisplayPreviousLogs();
    void OnDeleteCurrentLogs();
    void OnExportToTxt();

    // Enter does not close the viewer.
    void accept() override {}

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Inserts or rewrites one row.
    void SetLogRow(int index, const STaskLogItem& line, const QString& text);
    // Fills the list from m_arrLogItems and m_arrShownTexts, the last row selected and in view.
    void ShowLines();

    int m_nTaskIndex;
    std::string m_strTaskName;
    std::vector<STaskLogItem> m_arrLogItems;
    std::vector<STaskLogListItem> m_arrLogList;
    // Each line's text as the list shows it (LogLineShownText), made where the lines are read.
    std::vector<QString> m_arrShownTexts;
    int m_nLogFileIndex = -1;
    // The shown file's name (the log list may change while it is shown).
    std::string m_strLogFileName;
    bool m_bShownOnce = false;
    QTreeWidget* m_wndLogList;
};
