#include "wizard/CTaskSheet.h"

#include "platform/ui/HelpViewer.h"
#include "wizard/TaskTypeText.h"

CTaskSheet::CTaskSheet(Mode mode, const QString& caption, QWidget* parent, int startPage)
    : PropertySheet(mode, caption, parent, startPage) {
    connect(this, &PropertySheet::HelpRequested, this, &CTaskSheet::OnHelp);
}

QString CTaskSheet::HelpTopic(int taskType) {
    return QStringLiteral("taskwizard/tasktype%1.html").arg(taskType);
}

void CTaskSheet::OnHelp() {
    if (m_help)
        m_help->ShowTopic(HelpTopic(m_nTaskType));
}

void CTaskSheet::ClearListsForType(int type) {
    if (!IsTaskType(type) || type == 6)
        return;
    m_arrSqlStatements.clear();
    if (type == 5)
        return;
    m_arrDatabaseNames.clear();
    m_arrTables.clear();
    m_arrExportTables.clear();
    m_arrDatabases.clear();
}

CTaskSheet* TaskSheetOf(const platform::ui::PropertyPage& page) {
    return qobject_cast<CTaskSheet*>(page.GetSheet());
}
