/*
 * Builds the tabbed sheet for an existing task. AddPagesForType first has SetServerFlags tell each
 * server page whether it stands for the source or the destination. It then adds the edit or view
 * page objects for the type. PageActivated and PageLeaving keep a text snapshot of the task and a
 * sticky m_changed flag, which CanEndWithCancel reads to decide whether to ask. CanEndWithOk
 * checks rules that span tabs, such as stored tables against the source database and the
 * destination against its source. On a failure it opens the tab that must change.
 */
#include "wizard/sheets/CTaskPropertySheet.h"

#include "model/TaskCodes.h"
#include "model/TaskListFileFormat.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "wizard/pickers/PickerItems.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/ServerPageRules.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/TaskTypeText.h"

#include <QCoreApplication>
#include <QTabWidget>

using platform::ui::PropertyPage;

CTaskPropertySheet::CTaskPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : CTaskSheet(Mode::Tabs, caption, parent, startPage), m_pageAutoRunOptions(m_draft),
      m_pageBackupFile(m_draft), m_pageChooseDatabases(m_draft), m_pageChooseTables(m_draft),
      m_pageDestDatabase(m_draft), m_pageExportFile(m_draft), m_pageSourceServer(m_draft),
      m_pageDestServer(m_draft), m_pageRestoreFiles(m_draft), m_pageSelectTables(m_draft),
      m_pageSourceDatabase(m_draft), m_pageSQLScript(m_draft), m_pageTaskType(m_draft),
      m_pageCompressionOptions(m_draft), m_pageBufferOptions(m_draft), m_pageViewSQLScript(m_draft),
      m_pageViewSourceServer(m_draft), m_pageViewDestServer(m_draft), m_pageViewSelectTables(m_draft),
      m_pageViewExportFile(m_draft), m_pageViewBackupFile(m_draft), m_pageViewAutoRunOptions(m_draft),
      m_pageViewChooseDatabases(m_draft), m_pageViewChooseTables(m_draft), m_pageViewRestoreFiles(m_draft),
      m_pageViewCompressionOptions(m_draft), m_pageViewBufferOptions(m_draft) {
    setObjectName(QStringLiteral("CTaskPropertySheet"));
    // Every tab of a task stays in sight: the sheet is as wide as its tabs.
    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("pages")))
        tabs->setUsesScrollButtons(false);
}

CTaskPropertySheet::~CTaskPropertySheet() {
    if (auto* tabs = findChild<QTabWidget*>(QStringLiteral("pages")))
        tabs->blockSignals(true);
}

bool CTaskPropertySheet::AddPagesForType(int type) {
    // The type text is cleared first, so a rejected type leaves it empty.
    m_draft.m_strTaskTypeText.clear();
    if (!IsTaskType(type))
        return false;
    SetServerFlags(type);
    // The lists are cleared before any page is added, so no page starts out holding another type's
    // entries.
    ClearListsForType(m_draft, type);
    AddPage(&m_pageTaskType);
    // Task Type is added ahead of the type's pages in both modes. StoresIntoTask picks the edit
    // set or the view set.
    for (PropertyPage* page : StoresIntoTask(m_draft) ? EditPages(type) : ViewPages(type))
        AddPage(page);
    m_draft.m_strTaskTypeText = TaskTypeName(type).toStdString();
    // For example, in edit mode a task named "Nightly" gets the title "Edit Task - Nightly - "
    // followed by the type text.
    const QString title =
        StoresIntoTask(m_draft) ? tr("Edit Task - %1 - %2") : tr("Task Properties - %1 - %2");
    SetTitle(title.arg(QString::fromStdString(m_draft.m_taskItem.GetTaskName()),
                       QString::fromStdString(m_draft.m_strTaskTypeText)));
    return true;
}

void CTaskPropertySheet::SetServerFlags(int type) {
    // For BackupToDatabase, source, dest and databaseToDatabase are all true, so only the two view
    // server pages get flags. All four server pages get captions. For RestoreFromFiles, only dest
    // is true, so only the destination pages get flags and none get captions. For ExecuteScript,
    // only the source pages get flags.
    const bool databaseToDatabase =
        type == TaskType::BackupToDatabase || type == TaskType::RestoreFromDatabase;
    const bool source = type != TaskType::RestoreFromFiles;
    const bool dest = type == TaskType::BackupToServer || databaseToDatabase ||
                      type == TaskType::RestoreFromFiles || type == TaskType::RestoreFromServer;
    if (source) {
        // The edit server pages are skipped for database-to-database types because EditPages uses
        // the source and destination database pages for them.
        if (!databaseToDatabase)
            m_pageSourceServer.m_bSourceServer = true;
        m_pageViewSourceServer.m_bSourceServer = true;
    }
    if (dest) {
        if (!databaseToDatabase)
            m_pageDestServer.m_bSourceServer = false;
        m_pageViewDestServer.m_bSourceServer = false;
    }
    // Two server tabs say which server each one is.
    if (source && dest) {
        m_pageSourceServer.SetCaption(ServerGroupTitle(true));
        m_pageViewSourceServer.SetCaption(ServerGroupTitle(true));
        m_pageDestServer.SetCaption(ServerGroupTitle(false));
        m_pageViewDestServer.SetCaption(ServerGroupTitle(false));
    }
}

// The order of each list is the tab order after Task Type, with the schedule page last.
std::vector<PropertyPage*> CTaskPropertySheet::EditPages(int type) {
    switch (type) {
    case TaskType::BackupToSqlFiles:
        return {&m_pageSourceServer,       &m_pageChooseDatabases, &m_pageBackupFile,
                &m_pageCompressionOptions, &m_pageBufferOptions,   &m_pageAutoRunOptions};
    case TaskType::BackupToServer:
    case TaskType::RestoreFromServer:
        return {&m_pageSourceServer, &m_pageChooseDatabases, &m_pageDestServer, &m_pageBufferOptions,
                &m_pageAutoRunOptions};
    case TaskType::BackupToDatabase:
    case TaskType::RestoreFromDatabase:
        return {&m_pageSourceDatabase, &m_pageChooseTables, &m_pageDestDatabase, &m_pageBufferOptions,
                &m_pageAutoRunOptions};
    case TaskType::ExportTables:
        return {&m_pageSourceServer, &m_pageSelectTables, &m_pageExportFile, &m_pageAutoRunOptions};
    case TaskType::ExecuteScript:
        return {&m_pageSourceServer, &m_pageSQLScript, &m_pageAutoRunOptions};
    case TaskType::RestoreFromFiles:
        return {&m_pageRestoreFiles, &m_pageDestServer, &m_pageBufferOptions, &m_pageAutoRunOptions};
    default:
        return {};
    }
}

std::vector<PropertyPage*> CTaskPropertySheet::ViewPages(int type) {
    switch (type) {
    case TaskType::BackupToSqlFiles:
        return {&m_pageViewSourceServer,       &m_pageViewChooseDatabases, &m_pageViewBackupFile,
                &m_pageViewCompressionOptions, &m_pageViewBufferOptions,   &m_pageViewAutoRunOptions};
    case TaskType::BackupToServer:
    case TaskType::RestoreFromServer:
        return {&m_pageViewSourceServer, &m_pageViewChooseDatabases, &m_pageViewDestServer,
                &m_pageViewBufferOptions, &m_pageViewAutoRunOptions};
    // Unlike EditPages, the database-to-database types are shown here with the server view pages,
    // not database pages.
    case TaskType::BackupToDatabase:
    case TaskType::RestoreFromDatabase:
        return {&m_pageViewSourceServer, &m_pageViewChooseTables, &m_pageViewDestServer,
                &m_pageViewBufferOptions, &m_pageViewAutoRunOptions};
    case TaskType::ExportTables:
        return {&m_pageViewSourceServer, &m_pageViewSelectTables, &m_pageViewExportFile,
                &m_pageViewAutoRunOptions};
    case TaskType::ExecuteScript:
        return {&m_pageViewSourceServer, &m_pageViewSQLScript, &m_pageViewAutoRunOptions};
    case TaskType::RestoreFromFiles:
        return {&m_pageViewRestoreFiles, &m_pageViewDestServer, &m_pageViewBufferOptions,
                &m_pageViewAutoRunOptions};
    default:
        return {};
    }
}

void CTaskPropertySheet::PageActivated(PropertyPage* page) {
    // TaskItemText serialises the whole task. Comparing that string later detects a change made
    // anywhere, including in an options dialog.
    m_taskWhenActivated = TaskItemText(m_draft.m_taskItem);
    if (auto* draftPage = qobject_cast<TaskDraftPage*>(page))
        draftPage->NoteShownState();
}

void CTaskPropertySheet::PageLeaving(PropertyPage* /*page*/) {
    // The flag only ever goes from false to true. A change on a page that was left is still
    // counted after that page stored it.
    m_changed = m_changed || ChangedSinceActivated();
}

bool CTaskPropertySheet::ChangedSinceActivated() const {
    const auto* shown = qobject_cast<const TaskDraftPage*>(GetActivePage());
    // A page that is not a TaskDraftPage adds nothing beyond the text comparison.
    return TaskItemText(m_draft.m_taskItem) != m_taskWhenActivated || (shown && shown->HasUnstoredChange());
}

bool CTaskPropertySheet::CanEndWithCancel() {
    // In view mode, or with nothing changed since the last activation or before it, the sheet
    // closes without asking.
    if (!StoresIntoTask(m_draft) || (!m_changed && !ChangedSinceActivated()))
        return true;
    // Only a Yes answer lets Cancel go ahead.
    return platform::ui::MessageBox(this,
                                    tr("Do you want to cancel the changes to the task?\n\nWhat you have "
                                       "changed will be lost."),
                                    platform::ui::MessageIcon::Question,
                                    platform::ui::MessageButtons::YesNo) == platform::ui::IDYES;
}

bool CTaskPropertySheet::CanEndWithOk() {
    if (!StoresIntoTask(m_draft))
        return true;
    // The Source Tables tab is in the sheet only in edit mode of the database-to-database types.
    // GetPageIndex returns a negative value when the page is absent.
    if (GetPageIndex(&m_pageChooseTables) >= 0 && !TablesMatchSourceDatabase(m_draft.m_taskItem)) {
        platform::ui::MessageBox(this, tr("Please choose the source tables."),
                                 platform::ui::MessageIcon::Exclamation);
        // The sheet switches to the tab the user must fix before OK is refused.
        SetActivePage(&m_pageChooseTables);
        return false;
    }
    // The destination's name may follow the task's name or source, changed on other tabs.
    if (GetPageIndex(&m_pageDestDatabase) >= 0 && CopiesOntoItsSource(m_draft.m_taskItem)) {
        // The message starts with the destination tab's caption, so the user knows which tab to
        // change.
        platform::ui::MessageBox(
            this, tr("On the tab \"%1\": %2").arg(m_pageDestDatabase.Caption(), SameDatabaseText()),
            platform::ui::MessageIcon::Exclamation);
        SetActivePage(&m_pageDestDatabase);
        return false;
    }
    return true;
}
