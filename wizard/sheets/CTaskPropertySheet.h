#pragma once
// An existing task as tabs: to edit it (the draft's m_nMode not SheetMode::View: the edit pages,
// which store into m_taskItem when the user leaves them) or to look at it (SheetMode::View: the
// view pages, which store nothing). "Task Type" is always the first tab and the schedule the last.
// A tab the user never opened stores nothing.

#include "wizard/backup/CPageBackupFileDlg.h"
#include "wizard/backup/CPageBufferOptionsDlg.h"
#include "wizard/backup/CPageCompressionOptionsDlg.h"
#include "wizard/backup/CPageViewBackupFileDlg.h"
#include "wizard/backup/CPageViewBufferOptionsDlg.h"
#include "wizard/backup/CPageViewCompressionOptionsDlg.h"
#include "wizard/export/CPageExportFileDlg.h"
#include "wizard/export/CPageViewExportFileDlg.h"
#include "wizard/pickers/CPageChooseDatabasesDlg.h"
#include "wizard/pickers/CPageChooseTablesDlg.h"
#include "wizard/pickers/CPageSelectTablesDlg.h"
#include "wizard/pickers/CPageViewChooseDatabasesDlg.h"
#include "wizard/pickers/CPageViewChooseTablesDlg.h"
#include "wizard/pickers/CPageViewSelectTablesDlg.h"
#include "wizard/restore/CPageRestoreFilesDlg.h"
#include "wizard/restore/CPageViewRestoreFilesDlg.h"
#include "wizard/schedule/CPageAutoRunOptionsDlg.h"
#include "wizard/schedule/CPageViewAutoRunOptionsDlg.h"
#include "wizard/script/CPageSQLScriptDlg.h"
#include "wizard/script/CPageViewSQLScriptDlg.h"
#include "wizard/server/CPageDestDatabaseDlg.h"
#include "wizard/server/CPageMySQLServerDlg.h"
#include "wizard/server/CPageSourceDatabaseDlg.h"
#include "wizard/server/CPageViewMySQLServerDlg.h"
#include "wizard/sheets/CPageTaskTypeDlg.h"
#include "wizard/sheets/CTaskSheet.h"

#include <string>
#include <vector>

class CTaskPropertySheet : public CTaskSheet {
    Q_OBJECT
public:
    CTaskPropertySheet(const QString& caption, QWidget* parent, int startPage);
    // The tabs stop reporting changes before the pages go, so that no page is asked to be left
    // while the sheet is destroyed (a page that refuses would show its message then).
    ~CTaskPropertySheet() override;

    // Called once, after the draft's m_nTaskType, m_nMode, m_nTaskIndex and m_taskItem are set: sets the type
    // text and the server pages' flags, clears the lists of the type, adds "Task Type" and the
    // pages of the type and mode, and sets the title. A value that is not a task type adds no
    // page, leaves the type text empty and returns false.
    bool AddPagesForType(int type);

    CPageAutoRunOptionsDlg m_pageAutoRunOptions;
    CPageBackupFileDlg m_pageBackupFile;
    CPageChooseDatabasesDlg m_pageChooseDatabases;
    CPageChooseTablesDlg m_pageChooseTables;
    CPageDestDatabaseDlg m_pageDestDatabase;
    CPageExportFileDlg m_pageExportFile;
    CPageMySQLServerDlg m_pageSourceServer;
    CPageMySQLServerDlg m_pageDestServer;
    CPageRestoreFilesDlg m_pageRestoreFiles;
    CPageSelectTablesDlg m_pageSelectTables;
    CPageSourceDatabaseDlg m_pageSourceDatabase;
    CPageSQLScriptDlg m_pageSQLScript;
    CPageTaskTypeDlg m_pageTaskType;
    CPageCompressionOptionsDlg m_pageCompressionOptions;
    CPageBufferOptionsDlg m_pageBufferOptions;
    CPageViewSQLScriptDlg m_pageViewSQLScript;
    CPageViewMySQLServerDlg m_pageViewSourceServer;
    CPageViewMySQLServerDlg m_pageViewDestServer;
    CPageViewSelectTablesDlg m_pageViewSelectTables;
    CPageViewExportFileDlg m_pageViewExportFile;
    CPageViewBackupFileDlg m_pageViewBackupFile;
    CPageViewAutoRunOptionsDlg m_pageViewAutoRunOptions;
    CPageViewChooseDatabasesDlg m_pageViewChooseDatabases;
    CPageViewChooseTablesDlg m_pageViewChooseTables;
    CPageViewRestoreFilesDlg m_pageViewRestoreFiles;
    CPageViewCompressionOptionsDlg m_pageViewCompressionOptions;
    CPageViewBufferOptionsDlg m_pageViewBufferOptions;

protected:
    // In edit mode of the database-to-database types, OK is refused while the stored tables belong to another
    // database than the task's source database: the "Source Tables" tab is shown to choose them.
    bool CanEndWithOk() override;
    // In edit mode, Cancel (also Escape and the close box) asks before it drops a change the user
    // made: on a tab left before (stored into the task when it was left), in an options dialog (which
    // writes into the task at once) or on the tab shown. What a tab stores unchanged (a record put
    // into the form the tab keeps) is no change.
    bool CanEndWithCancel() override;
    // Notes what the page shows and the task as it stands, what later changes are measured against.
    void PageActivated(platform::ui::PropertyPage* page) override;
    // Notes a change made while the page was shown, before the page stores it.
    void PageLeaving(platform::ui::PropertyPage* page) override;

private:
    std::vector<platform::ui::PropertyPage*> EditPages(int type);
    std::vector<platform::ui::PropertyPage*> ViewPages(int type);
    void SetServerFlags(int type);

    // Whether the task, or what the shown page holds, differs from when that page became active.
    bool ChangedSinceActivated() const;

    std::string m_taskWhenActivated; // TaskItemText when the shown page became active
    bool m_changed = false;          // a change was made on a page left since
};
