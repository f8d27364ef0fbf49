/*
 * Keeps one tree row's cell texts and sort keys in step with a task row, and orders rows for
 * sorting. Show stores numeric keys under Qt::UserRole for the status and both run-time columns.
 * operator< compares those keys when both rows carry one, otherwise the texts case-insensitively,
 * and breaks ties by task index.
 */
#include "app/TaskListItem.h"

#include "app/TaskRowTexts.h"
#include "model/STaskListRow.h"

#include <QTreeWidget>

#include <iterator>

namespace {

// The key a cell sorts by where its text would sort wrongly; a cell without one sorts by its text.
constexpr int kSortKeyRole = Qt::UserRole;
// Column numbers follow the order of texts in Show: name 0, status 1, last run 2, next run 3, type
// 4, schedule 5.
constexpr int kStatusColumn = 1;
constexpr int kLastRunColumn = 2;
constexpr int kNextRunColumn = 3;

} // namespace

void TaskListItem::Show(const STaskListRow& row) {
    const QString texts[] = {QString::fromStdString(row.strName),
                             TaskStatusText(row.nStatus, row.nPercentage),
                             QString::fromStdString(row.strLastRun),
                             QString::fromStdString(row.strNextRun),
                             TaskTypeText(row.nTaskType),
                             ScheduleText(row.nRunType)};
    // setText runs only for changed cells, so unchanged texts are not rewritten on every refresh.
    for (int column = 0; column < int(std::size(texts)); ++column)
        if (text(column) != texts[column])
            setText(column, texts[column]);
    const bool percentageShown = row.nPercentage >= 1 && row.nPercentage <= 100;
    // Example: status 2 at 45 percent gives 2045; a percentage outside 1 to 100 adds 0, so rows
    // order by status first and by percentage within it.
    setData(kStatusColumn, kSortKeyRole, row.nStatus * 1000 + (percentageShown ? row.nPercentage : 0));
    setData(kLastRunColumn, kSortKeyRole, TimeSortKey(row.lastRun));
    setData(kNextRunColumn, kSortKeyRole, TimeSortKey(row.nextRun));
}

bool TaskListItem::operator<(const QTreeWidgetItem& other) const {
    // A row outside a tree sorts by column 0.
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant key = data(column, kSortKeyRole);
    const QVariant otherKey = other.data(column, kSortKeyRole);
    int order = 0;
    if (key.isValid() && otherKey.isValid())
        order = key.toLongLong() < otherKey.toLongLong() ? -1 : key.toLongLong() > otherKey.toLongLong();
    else
        order = text(column).compare(other.text(column), Qt::CaseInsensitive);
    if (order != 0)
        return order < 0;
    // Equal rows keep their task order; against an item that is not a TaskListItem the row never
    // counts as less.
    const auto* otherRow = dynamic_cast<const TaskListItem*>(&other);
    return otherRow && m_taskIndex < otherRow->m_taskIndex;
}

qint64 TaskListItem::TimeSortKey(const STaskTime& time) {
    if (time.YEAR <= 0)
        return -1;
    // Month, day, hour, minute and second each add two decimal digits, so later times give larger
    // numbers while each part stays below 100; a YEAR of 0 or less gives -1, before every set
    // time.
    qint64 key = time.YEAR;
    for (const std::int32_t part : {time.MONTH, time.DAY, time.HOUR, time.MINUTE, time.SECOND})
        key = key * 100 + part;
    return key;
}
