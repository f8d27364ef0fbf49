/*
 * Shows the task server's tasks as rows of a tree widget and, for the icon styles, in a list view
 * that shares the tree's model and selection, with a stacked widget choosing which of the two is
 * seen. Each TaskListItem keeps the index of its task, so header sorting can move rows without
 * losing which task a row shows. A timer and showEvent call RefreshChangedRows, which asks
 * m_shownRows whether a task's row source changed and rewrites only those rows. Row and selection
 * changes emit CommandStatesChanged, and CommandState then gathers task statuses and the selected
 * task indexes for the commands.
 */
#include "app/CQuarrowView.h"

#include "app/AppIcons.h"
#include "app/TaskListItem.h"
#include "app/TaskRowTexts.h"
#include "engine/CTaskServer.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/TaskCodes.h"
#include "platform/ui/ControlId.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTaskListId = 1000;
constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 18;
// Index into kColumns of "Task Type", the one column FitTypeColumn widens.
constexpr int kTypeColumn = 4;
constexpr int kCellPadding = 24;

struct Column {
    const char* header;
    int width;
    Qt::Alignment alignment;
};
// Wide enough for the usual task names, "Running...100%" and the longest type text.
constexpr Column kColumns[] = {{QT_TRANSLATE_NOOP("CQuarrowView", "Task Name"), 208, Qt::AlignLeft},
                               {QT_TRANSLATE_NOOP("CQuarrowView", "Status"), 110, Qt::AlignLeft},
                               {QT_TRANSLATE_NOOP("CQuarrowView", "Last Run"), 180, Qt::AlignLeft},
                               {QT_TRANSLATE_NOOP("CQuarrowView", "Next Run"), 180, Qt::AlignLeft},
                               {QT_TRANSLATE_NOOP("CQuarrowView", "Task Type"), 232, Qt::AlignHCenter},
                               {QT_TRANSLATE_NOOP("CQuarrowView", "Schedule"), 100, Qt::AlignHCenter}};

} // namespace

CQuarrowView::CQuarrowView(QWidget* parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)),
      m_listTasks(platform::ui::WithControlId(new QTreeWidget(m_stack), kTaskListId)),
      m_iconList(new QListView(m_stack)), m_timer(new QTimer(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_stack->addWidget(m_listTasks);
    m_stack->addWidget(m_iconList);

    m_listTasks->setRootIsDecorated(false);
    m_listTasks->setUniformRowHeights(true);
    m_listTasks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listTasks->setAllColumnsShowFocus(true);
    m_listTasks->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
    m_listTasks->setColumnCount(std::size(kColumns));
    QStringList headers;
    for (const Column& column : kColumns)
        headers << tr(column.header);
    m_listTasks->setHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        m_listTasks->setColumnWidth(i, kColumns[i].width);
        m_listTasks->headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
        // The first click on a header sorts A to Z, oldest first.
        m_listTasks->headerItem()->setData(i, Qt::InitialSortOrderRole, Qt::AscendingOrder);
    }
    // Called after the loop above, which would otherwise reset the type column to its fixed 232.
    FitTypeColumn();
    // The rows stand in the tasks' order until a header is clicked.
    m_listTasks->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_listTasks->setSortingEnabled(true);

    // The icon styles show the same rows with the same selection.
    m_iconList->setObjectName(QStringLiteral("taskIcons"));
    // Sharing the model and the selection model makes a selection in either view show in the
    // other, so SelectedTasks can read the tree's selection whichever view is current.
    m_iconList->setModel(m_listTasks->model());
    m_iconList->setSelectionModel(m_listTasks->selectionModel());
    m_iconList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A click selects the whole row, as in the details style, so the commands see it.
    m_iconList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_iconList->setResizeMode(QListView::Adjust);
    m_iconList->setWrapping(true);
    m_iconList->setTextElideMode(Qt::ElideNone);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_listTasks), static_cast<QAbstractItemView*>(m_iconList)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The menu pops up only once m_contextMenu is set; the click point is mapped from the
        // viewport that was clicked.
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            if (m_contextMenu)
                m_contextMenu->popup(view->viewport()->mapToGlobal(at));
        });
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { OnTaskProperties(); });
        // Enter opens the task as a double click does.
        for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
            connect(new QShortcut(QKeySequence(enter), view, nullptr, nullptr, Qt::WidgetShortcut),
                    &QShortcut::activated, this, [this] { OnTaskProperties(); });
    }
    connect(m_listTasks->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CQuarrowView::CommandStatesChanged);

    connect(m_timer, &QTimer::timeout, this, &CQuarrowView::OnTimer);
    RefreshTaskList();
    // The timer starts after the first fill, so its first tick compares against rows already
    // written.
    m_timer->start(kRefreshPeriodMs);
}

// The width never shrinks below 232: e.g. a longest type text of 250 pixels gives 250 + 24 = 274.
void CQuarrowView::FitTypeColumn() {
    // The longest type name whole, with the margins a cell draws around its text.
    const QFontMetrics metrics(m_listTasks->font());
    int width = kColumns[kTypeColumn].width;
    for (int type = TaskType::BackupToSqlFiles; type <= TaskType::Last; ++type)
        width = std::max(width, metrics.horizontalAdvance(TaskTypeText(static_cast<std::uint8_t>(type))) +
                                    kCellPadding);
    m_listTasks->setColumnWidth(kTypeColumn, width);
}

// Sums every column's current width plus both frame edges and the vertical scroll bar's hint; with
// the default widths the columns alone give 1010.
int CQuarrowView::ColumnsWidth() const {
    int width = 2 * m_listTasks->frameWidth() + m_listTasks->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < m_listTasks->columnCount(); ++i)
        width += m_listTasks->columnWidth(i);
    return width;
}

// Rebuilds every row from scratch; ForgetFrom(0) drops the remembered row sources, so no rebuilt
// row is skipped as unchanged.
void CQuarrowView::RefreshTaskList() {
    m_listTasks->clear();
    m_taskRows.clear();
    m_shownRows.ForgetFrom(0);
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i)
        UpdateRowOf(i);
    emit CommandStatesChanged();
}

// Items are created up to `index`, each numbered by its position at creation; e.g. with 2 rows and
// index 4, rows 2 and 3 are created too and stay blank until written. A negative index writes
// nothing.
void CQuarrowView::WriteRow(int index, const STaskListRow& row) {
    if (index < 0)
        return;
    while (int(m_taskRows.size()) <= index) {
        auto* item = new TaskListItem(int(m_taskRows.size()));
        item->setIcon(0, TaskIcon());
        for (int column = 0; column < int(std::size(kColumns)); ++column)
            item->setTextAlignment(column, kColumns[column].alignment | Qt::AlignVCenter);
        m_listTasks->addTopLevelItem(item);
        m_taskRows.push_back(item);
    }
    m_taskRows[index]->Show(row);
}

void CQuarrowView::UpdateRowOf(int index) {
    // Settings are taken first so the comparison and the written row use the current ones.
    m_shownRows.SetSettings(CTaskItem::CurrentRowSettings());
    WriteRowIfChanged(index);
}

bool CQuarrowView::WriteRowIfChanged(int index) {
    // The live task's source (a copy would not carry the percentage).
    const STaskRowSource source = g_TaskServer.GetTask(index)->GetRowSource();
    // An unchanged source leaves the row as it is.
    if (!m_shownRows.TakeIfChanged(index, source))
        return false;
    WriteRow(index, CTaskItem::ListRowOf(source, m_shownRows.Settings()));
    return true;
}

void CQuarrowView::OnTimer() {
    // Ticks while hidden do nothing; showEvent catches up.
    if (isVisible())
        RefreshChangedRows();
}

void CQuarrowView::RefreshChangedRows() {
    m_shownRows.SetSettings(CTaskItem::CurrentRowSettings());
    bool changed = false;
    const std::int32_t count = g_TaskServer.GetTaskCount();
    for (std::int32_t i = 0; i < count; ++i)
        changed = WriteRowIfChanged(i) || changed;
    // Rows past the task count belong to tasks that are gone; deleting the item also takes it out
    // of the tree.
    while (int(m_taskRows.size()) > count) {
        delete m_taskRows.back();
        m_taskRows.pop_back();
        changed = true;
    }
    // A task added later at one of these indexes is then compared against nothing and written.
    m_shownRows.ForgetFrom(count);
    if (changed)
        emit CommandStatesChanged();
}

void CQuarrowView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RefreshChangedRows(); // what changed while hidden shows at once
}

void CQuarrowView::SetViewStyle(int style) {
    // Only the low two bits count: 5 becomes 1, the details tree; 0 is large icons on a 136 by 100
    // grid, 2 and 3 small-icon lists, 3 filling top to bottom.
    style &= 3;
    m_nViewStyle = style;
    if (style == 1) {
        m_stack->setCurrentWidget(m_listTasks);
        return;
    }
    const int size = style == 0 ? kLargeIconSize : kSmallIconSize;
    m_iconList->setIconSize(QSize(size, size));
    m_iconList->setViewMode(style == 0 ? QListView::IconMode : QListView::ListMode);
    m_iconList->setFlow(style == 3 ? QListView::TopToBottom : QListView::LeftToRight);
    m_iconList->setWordWrap(style == 0);
    m_iconList->setGridSize(style == 0 ? QSize(136, 100) : QSize());
    m_iconList->setSpacing(style == 0 ? 0 : 2);
    m_iconList->setMovement(QListView::Static);
    m_stack->setCurrentWidget(m_iconList);
}

int CQuarrowView::TaskIndexOfRow(int row) const {
    // `row` is the position shown in the tree, which differs from the task index once a header has
    // sorted.
    return static_cast<const TaskListItem*>(m_listTasks->topLevelItem(row))->TaskIndex();
}

QModelIndex CQuarrowView::RowOfTask(int index) const {
    if (index < 0 || index >= int(m_taskRows.size()))
        return {};
    // The position is looked up because sorting moves items; an index outside the rows gives an
    // invalid index.
    return m_listTasks->model()->index(m_listTasks->indexOfTopLevelItem(m_taskRows[index]), 0);
}

std::vector<int> CQuarrowView::SelectedTasks() const {
    // A row counts when any of its cells is selected: the icon styles show the first column alone.
    std::vector<int> tasks;
    // One index comes per selected cell, so a fully selected row of six columns yields its task
    // six times; sort and unique leave each task once, in ascending order.
    for (const QModelIndex& index : m_listTasks->selectionModel()->selectedIndexes())
        tasks.push_back(TaskIndexOfRow(index.row()));
    std::sort(tasks.begin(), tasks.end());
    tasks.erase(std::unique(tasks.begin(), tasks.end()), tasks.end());
    return tasks;
}

STaskCommandState CQuarrowView::CommandState() const {
    STaskCommandState state;
    state.use = CurrentFolderUse();
    state.rowCount = m_listTasks->topLevelItemCount();
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i) {
        const CTaskItem* task = g_TaskServer.GetTask(i);
        state.tasks.push_back(
            {task->GetTaskStatus(), task->GetAutoRunOptions().RUN_TYPE, task->GetTaskType()});
    }
    state.selected = SelectedTasks();
    state.stopWaiting = m_stopWaiting;
    return state;
}

void CQuarrowView::SelectOnly(const std::vector<int>& taskIndexes) {
    QItemSelectionModel* selection = m_listTasks->selectionModel();
    // Task indexes without a row are skipped; the last valid one becomes current and is scrolled
    // into view in both views.
    selection->clearSelection();
    QModelIndex last;
    for (int task : taskIndexes) {
        if (const QModelIndex row = RowOfTask(task); row.isValid()) {
            selection->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            last = row;
        }
    }
    if (last.isValid()) {
        // NoUpdate moves the current index without changing the selection just made.
        selection->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
        m_listTasks->scrollTo(last);
        m_iconList->scrollTo(last);
    }
}
