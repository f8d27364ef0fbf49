#include "app/CQuarrowView.h"

#include "app/TaskRowTexts.h"
#include "engine/CTaskServer.h"
#include "platform/ui/ControlId.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kTaskListId = 1000;

struct Column {
    const char* header;
    int width;
    Qt::Alignment alignment;
};
constexpr Column kColumns[] = {{"Task Name", 180, Qt::AlignLeft},    {"Status", 100, Qt::AlignLeft},
                               {"Last Run", 180, Qt::AlignLeft},     {"Next Run", 180, Qt::AlignLeft},
                               {"Task Type", 250, Qt::AlignHCenter}, {"Schedule", 100, Qt::AlignHCenter}};

} // namespace

CQuarrowView::CQuarrowView(QWidget* parent)
    : QWidget(parent), m_listTasks(platform::ui::WithControlId(new QTreeWidget(this), kTaskListId)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_listTasks);
    m_listTasks->setRootIsDecorated(false);
    m_listTasks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listTasks->setAllColumnsShowFocus(true);
    m_listTasks->setColumnCount(std::size(kColumns));
    QStringList headers;
    for (const Column& column : kColumns)
        headers << QString::fromLatin1(column.header);
    m_listTasks->setHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        m_listTasks->setColumnWidth(i, kColumns[i].width);
        m_listTasks->headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
    }
}

void CQuarrowView::RefreshTaskList() {
    m_listTasks->clear();
    for (std::int32_t i = 0; i < g_TaskServer.GetTaskCount(); ++i) {
        const STaskListRow row = g_TaskServer.GetTaskCopy(i).GetListRow();
        auto* item = new QTreeWidgetItem(m_listTasks);
        const std::string texts[] = {row.strName,
                                     TaskStatusText(row.nStatus, row.nPercentage),
                                     row.strLastRun,
                                     row.strNextRun,
                                     TaskTypeText(row.nTaskType),
                                     ScheduleText(row.nRunType)};
        for (int column = 0; column < int(std::size(texts)); ++column) {
            item->setText(column, QString::fromStdString(texts[column]));
            item->setTextAlignment(column, kColumns[column].alignment | Qt::AlignVCenter);
        }
    }
}

void CQuarrowView::OnNewTask() {
    emit NewTaskStarted();
}
