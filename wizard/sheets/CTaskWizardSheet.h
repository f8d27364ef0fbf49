#pragma once
// The new-task wizard: the welcome page, the task name page, the pages of one task type, the
// schedule page and the summary page. It holds one object of every wizard page (two of the server
// page); AddPagesForType adds those of the type. Finish ends with ID_WIZFINISH and the finished
// task in m_taskItem.

#include "wizard/backup/CBackupFilePage.h"
#include "wizard/backup/CBufferOptionsPage.h"
#include "wizard/backup/CCompressionOptionsPage.h"
#include "wizard/export/CExportFilePage.h"
#include "wizard/pickers/CChooseDatabasesPage.h"
#include "wizard/pickers/CChooseTablesPage.h"
#include "wizard/pickers/CSelectTablesPage.h"
#include "wizard/restore/CRestoreFilesPage.h"
#include "wizard/schedule/CAutoRunOptionsPage.h"
#include "wizard/script/CSQLScriptPage.h"
#include "wizard/server/CDestDatabasePage.h"
#include "wizard/server/CMySQLServerPage.h"
#include "wizard/server/CSourceDatabasePage.h"
#include "wizard/sheets/CMainPage.h"
#include "wizard/sheets/CTaskDetailsPage.h"
#include "wizard/sheets/CTaskSheet.h"
#include "wizard/sheets/CTaskTypePage.h"
#include "wizard/sheets/WizardSteps.h"

#include <QPixmap>

class CTaskWizardSheet : public CTaskSheet {
    Q_OBJECT
public:
    // Adds the welcome page and the task name page.
    CTaskWizardSheet(const QString& caption, QWidget* parent, int startPage, const QPixmap& watermark,
                     const QPixmap& header);

    // Called once, after the draft's m_nTaskType, m_nMode, m_nTaskIndex and m_taskItem are set: clears the
    // lists of the type, sets the server pages' flags and adds the pages of the type. A value that
    // is not a task type adds and clears nothing and returns false.
    bool AddPagesForType(int type);

    CMainPage m_pageMain;
    CTaskTypePage m_pageTaskType;
    CMySQLServerPage m_pageSourceServer;
    CMySQLServerPage m_pageDestServer;
    CChooseDatabasesPage m_pageChooseDatabases;
    CSelectTablesPage m_pageSelectTables;
    CExportFilePage m_pageExportFile;
    CBackupFilePage m_pageBackupFile;
    CAutoRunOptionsPage m_pageAutoRunOptions;
    CSQLScriptPage m_pageSQLScript;
    CTaskDetailsPage m_pageTaskDetails;
    CSourceDatabasePage m_pageSourceDatabase;
    CDestDatabasePage m_pageDestDatabase;
    CChooseTablesPage m_pageChooseTables;
    CRestoreFilesPage m_pageRestoreFiles;
    CCompressionOptionsPage m_pageCompressionOptions;
    CBufferOptionsPage m_pageBufferOptions;

protected:
    // Once the wizard holds what the user entered (a name typed, or a page passed after the name),
    // Cancel asks before it drops it.
    bool CanEndWithCancel() override;

private:
    platform::ui::PropertyPage* PageOf(WizardStep step);
    bool HoldsInput() const;

    bool m_typed = false; // the user typed into a box of the wizard
};
