#pragma once
// One row of the task list: the task it shows and the texts it shows of it. Sorting the list by a
// column orders the rows by the texts as they read (whatever their case), the run times by their
// time (a row without one first) and the status by its code and percentage; rows that sort alike
// keep the order of their tasks. Sorting moves rows only: a row's task stays the same.

#include <QTreeWidgetItem>

struct STaskListRow;
struct STaskTime;

class TaskListItem : public QTreeWidgetItem {
public:
    explicit TaskListItem(int taskIndex) : m_taskIndex(taskIndex) {}

    // The index in g_TaskServer of the task the row shows, for the row's whole life.
    int TaskIndex() const { return m_taskIndex; }
    // Writes the texts that differ from the shown ones, and the keys the row sorts by.
    void Show(const STaskListRow& row);

    bool operator<(const QTreeWidgetItem& other) const override;

    // A run time as a number that rises with the time; -1 for a time not set.
    static qint64 TimeSortKey(const STaskTime& time);

private:
    int m_taskIndex;
};
