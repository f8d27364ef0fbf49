/*
 * The edit and view sheet of an existing task. AddPagesForType sets the server pages' source flags
 * and clears the lists the type starts afresh. It then adds the task name page, followed by the
 * type's edit or view pages in tab order, and titles the sheet with the task name and type text.
 * m_nMode picks the set: kView gives the view pages, and any other mode gives the edit pages. The
 * destructor takes the pages off the sheet, last first.
 */
#include "wizard/CTaskPropertySheet.h"

#include "wizard/TaskTypeText.h"

#include <QTabWidget>

using platform::ui::PropertyPage;

CTaskPropertySheet::CTaskPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : CTaskSheet(Mode::Tabs, caption, parent, startPage) {
    setObjectName(QStringLiteral("CTaskPropertySheet"));
    // Every tab of a task stays in sight: the sheet is as wide as its tabs.
    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("pages")))
        tabs->setUsesScrollButtons(false);
}

// Removes from the highest index down, so each removal leaves the indices of the remaining pages
// unchanged.
CTaskPropertySheet::~CTaskPropertySheet() {
    while (GetPageCount() > 0)
        RemovePage(GetPageCount() - 1);
}

// The type text is cleared first, so a rejected type returns false with the text empty and no page
// added. For example, type 4 in edit mode adds the task name, source server, select tables, export
// file and schedule pages, five tabs in all.
bool CTaskPropertySheet::AddPagesForType(int type) {
    m_strTaskTypeText.clear();
    if (!IsTaskType(type))
        return false;
    SetServerFlags(type);
    ClearListsForType(type);
    AddPage(&m_pageTaskType);
    for (PropertyPage* page : m_nMode != kView ? EditPages(type) : ViewPages(type))
        AddPage(page);
    m_strTaskTypeText = TaskTypeText(type);
    const QString title = m_nMode != kView ? tr("Edit Task - %1 - %2") : tr("Task Properties - %1 - %2");
    SetTitle(title.arg(QString::fromStdString(m_taskItem.GetTaskName()),
                       QString::fromStdString(m_strTaskTypeText)));
    return true;
}

// Type 6 has no source side; types 2, 3, 6, 7 and 8 have a destination side. For types 3 and 8
// only the view server pages get their flag, because their edit page list holds database pages and
// no server page.
void CTaskPropertySheet::SetServerFlags(int type) {
    const bool source = type != 6;
    const bool dest = type == 2 || type == 3 || type == 6 || type == 7 || type == 8;
    if (source) {
        if (type != 3 && type != 8)
            m_pageSourceServer.m_bSourceServer = 1;
        m_pageViewSourceServer.m_bSourceServer = 1;
    }
    if (dest) {
        if (type != 3 && type != 8)
            m_pageDestServer.m_bSourceServer = 0;
        m_pageViewDestServer.m_bSourceServer = 0;
    }
}

// The pages in tab order for each type; types 2 and 7 share one set, as do 3 and 8. Any other
// value gives no pages.
std::vector<PropertyPage*> CTaskPropertySheet::EditPages(int type) {
    switch (type) {
    case 1:
        return {&m_pageSourceServer,       &m_pageChooseDatabases, &m_pageBackupFile,
                &m_pageCompressionOptions, &m_pageBufferOptions,   &m_pageAutoRunOptions};
    case 2:
    case 7:
        return {&m_pageSourceServer, &m_pageChooseDatabases, &m_pageDestServer, &m_pageBufferOptions,
                &m_pageAutoRunOptions};
    case 3:
    case 8:
        return {&m_pageSourceDatabase, &m_pageChooseTables, &m_pageDestDatabase, &m_pageBufferOptions,
                &m_pageAutoRunOptions};
    case 4:
        return {&m_pageSourceServer, &m_pageSelectTables, &m_pageExportFile, &m_pageAutoRunOptions};
    case 5:
        return {&m_pageSourceServer, &m_pageSQLScript, &m_pageAutoRunOptions};
    case 6:
        return {&m_pageRestoreFiles, &m_pageDestServer, &m_pageBufferOptions, &m_pageAutoRunOptions};
    default:
        return {};
    }
}

// Mirrors EditPages, except that for types 3 and 8 the view server pages take the place of the
// edit set's source and destination database pages.
std::vector<PropertyPage*> CTaskPropertySheet::ViewPages(int type) {
    switch (type) {
    case 1:
        return {&m_pageViewSourceServer,       &m_pageViewChooseDatabases, &m_pageViewBackupFile,
                &m_pageViewCompressionOptions, &m_pageViewBufferOptions,   &m_pageViewAutoRunOptions};
    case 2:
    case 7:
        return {&m_pageViewSourceServer, &m_pageViewChooseDatabases, &m_pageViewDestServer,
                &m_pageViewBufferOptions, &m_pageViewAutoRunOptions};
    case 3:
    case 8:
        return {&m_pageViewSourceServer, &m_pageViewChooseTables, &m_pageViewDestServer,
                &m_pageViewBufferOptions, &m_pageViewAutoRunOptions};
    case 4:
        return {&m_pageViewSourceServer, &m_pageViewSelectTables, &m_pageViewExportFile,
                &m_pageViewAutoRunOptions};
    case 5:
        return {&m_pageViewSourceServer, &m_pageViewSQLScript, &m_pageViewAutoRunOptions};
    case 6:
        return {&m_pageViewRestoreFiles, &m_pageViewDestServer, &m_pageViewBufferOptions,
                &m_pageViewAutoRunOptions};
    default:
        return {};
    }
}
