/*
 * The new-task wizard. The constructor adds the main page and the task name page. AddPagesForType
 * first sets, on each server page, which server it stands for and whether it collects databases,
 * then appends the pages of the chosen type in the order WizardSteps gives. PageOf maps each step
 * to the member page that shows it. AdjustBackupOptionsToServer rewrites the task's backup options
 * for a server version.
 */
#include "wizard/CTaskWizardSheet.h"

#include "wizard/AdjustBackupOptions.h"
#include "wizard/TaskTypeText.h"

CTaskWizardSheet::CTaskWizardSheet(const QString& caption, QWidget* parent, int startPage,
                                   const QPixmap& watermark, const QPixmap& header)
    : CTaskSheet(Mode::Wizard, caption, parent, startPage) {
    setObjectName(QStringLiteral("CTaskWizardSheet"));
    SetWatermark(watermark);
    SetHeaderBitmap(header);
    AddPage(&m_pageMain);
    AddPage(&m_pageTaskType);
}

// A value that is not a task type returns false with nothing changed. The type's pages are
// appended after the two pages the constructor added, and the task name step is skipped because
// its page is already there.
bool CTaskWizardSheet::AddPagesForType(int type) {
    if (!IsTaskType(type))
        return false;
    ClearListsForType(type);
    // For example, type 2 makes the source page the source and has it collect databases, while the
    // destination page does neither; type 5's source page does not collect databases.
    switch (type) {
    case 1:
    case 4:
        m_pageSourceServer.m_bCollectDatabases = 1;
        m_pageSourceServer.m_bSourceServer = 1;
        break;
    case 2:
    case 7:
        m_pageSourceServer.m_bCollectDatabases = 1;
        m_pageSourceServer.m_bSourceServer = 1;
        m_pageDestServer.m_bCollectDatabases = 0;
        m_pageDestServer.m_bSourceServer = 0;
        break;
    case 5:
        m_pageSourceServer.m_bCollectDatabases = 0;
        m_pageSourceServer.m_bSourceServer = 1;
        break;
    case 6:
        m_pageDestServer.m_bCollectDatabases = 0;
        m_pageDestServer.m_bSourceServer = 0;
        break;
    default: // 3 and 8 have no server page of their own
        break;
    }
    for (WizardStep step : WizardSteps(type))
        if (step != WizardStep::TaskName)
            AddPage(PageOf(step));
    return true;
}

// Every WizardStep value has a page; null is reached only for a value outside the enum.
platform::ui::PropertyPage* CTaskWizardSheet::PageOf(WizardStep step) {
    switch (step) {
    case WizardStep::TaskName:
        return &m_pageTaskType;
    case WizardStep::SourceServer:
        return &m_pageSourceServer;
    case WizardStep::DestServer:
        return &m_pageDestServer;
    case WizardStep::ChooseDatabases:
        return &m_pageChooseDatabases;
    case WizardStep::SelectTables:
        return &m_pageSelectTables;
    case WizardStep::ExportFile:
        return &m_pageExportFile;
    case WizardStep::BackupFile:
        return &m_pageBackupFile;
    case WizardStep::Compression:
        return &m_pageCompressionOptions;
    case WizardStep::Buffer:
        return &m_pageBufferOptions;
    case WizardStep::Schedule:
        return &m_pageAutoRunOptions;
    case WizardStep::SqlScript:
        return &m_pageSQLScript;
    case WizardStep::SourceDatabase:
        return &m_pageSourceDatabase;
    case WizardStep::ChooseTables:
        return &m_pageChooseTables;
    case WizardStep::DestDatabase:
        return &m_pageDestDatabase;
    case WizardStep::RestoreFiles:
        return &m_pageRestoreFiles;
    case WizardStep::Summary:
        return &m_pageTaskDetails;
    }
    return nullptr;
}

// Copies the options out of the task, adjusts the copy for the type and version, and writes it
// back.
void CTaskWizardSheet::AdjustBackupOptionsToServer(std::uint8_t taskType, std::uint32_t serverVersion) {
    SBackupOptions options = m_taskItem.GetBackupOptions();
    AdjustBackupOptionsForVersion(options, taskType, serverVersion);
    m_taskItem.SetBackupOptions(options);
}

CTaskWizardSheet* WizardOf(const platform::ui::PropertyPage& page) {
    return qobject_cast<CTaskWizardSheet*>(page.GetSheet());
}
