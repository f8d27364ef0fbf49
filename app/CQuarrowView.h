#pragma once
// The task list of the main window: one row per task of g_TaskServer (row i is task i).

#include <QWidget>

class QTreeWidget;

class CQuarrowView : public QWidget {
    Q_OBJECT
public:
    explicit CQuarrowView(QWidget* parent = nullptr);

    // Rebuilds every row from the tasks.
    void RefreshTaskList();
    // The New Task command: asks for the task type and opens the task wizard.
    void OnNewTask();

    QTreeWidget* List() const { return m_listTasks; }

signals:
    // The New Task command began (the task wizard follows).
    void NewTaskStarted();

private:
    QTreeWidget* m_listTasks;
};
