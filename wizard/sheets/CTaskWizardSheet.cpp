/*
 * Builds the new-task wizard. The constructor adds the welcome and task name pages and watches the
 * name page's line edits for typing. AddPagesForType then configures the two server pages and adds
 * the type's pages in step order. It also widens the window for every step title. HoldsInput
 * combines typing and page position, and CanEndWithCancel asks for confirmation once the wizard
 * holds anything. PageOf maps each wizard step to its page object.
 */
#include "wizard/sheets/CTaskWizardSheet.h"

#include "model/TaskCodes.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/TaskTypeText.h"

#include <QLineEdit>

CTaskWizardSheet::CTaskWizardSheet(const QString& caption, QWidget* parent, int startPage,
                                   const QPixmap& watermark, const QPixmap& header)
    : CTaskSheet(Mode::Wizard, caption, parent, startPage), m_pageMain(m_draft), m_pageTaskType(m_draft),
      m_pageSourceServer(m_draft), m_pageDestServer(m_draft), m_pageChooseDatabases(m_draft),
      m_pageSelectTables(m_draft), m_pageExportFile(m_draft), m_pageBackupFile(m_draft),
      m_pageAutoRunOptions(m_draft), m_pageSQLScript(m_draft), m_pageTaskDetails(m_draft),
      m_pageSourceDatabase(m_draft), m_pageDestDatabase(m_draft), m_pageChooseTables(m_draft),
      m_pageRestoreFiles(m_draft), m_pageCompressionOptions(m_draft), m_pageBufferOptions(m_draft) {
    setObjectName(QStringLiteral("CTaskWizardSheet"));
    SetWatermark(watermark);
    SetHeaderBitmap(header);
    AddPage(&m_pageMain);
    AddPage(&m_pageTaskType);
    // textEdited fires only for user edits, not for setText. So the proposed name from
    // OnInitDialog does not set m_typed.
    for (QLineEdit* box : m_pageTaskType.findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textEdited, this, [this] { m_typed = true; });
}

// For example, on the welcome page (index 0) with nothing typed this is false. On any type page
// added after the name page it is true.
bool CTaskWizardSheet::HoldsInput() const {
    // The welcome page and the task name page come first; any page after them follows a name.
    return m_typed || GetPageIndex(GetActivePage()) > GetPageIndex(&m_pageTaskType);
}

bool CTaskWizardSheet::CanEndWithCancel() {
    if (!HoldsInput())
        return true;
    return platform::ui::MessageBox(this,
                                    tr("Do you want to cancel the new task?\n\nWhat you have entered will "
                                       "be lost."),
                                    platform::ui::MessageIcon::Question,
                                    platform::ui::MessageButtons::YesNo) == platform::ui::IDYES;
}

bool CTaskWizardSheet::AddPagesForType(int type) {
    // A rejected type returns before ClearListsForType, so the lists stay as they were.
    if (!IsTaskType(type))
        return false;
    ClearListsForType(m_draft, type);
    switch (type) {
    case TaskType::BackupToSqlFiles:
    case TaskType::ExportTables:
        // Both server pages are set per type. For example, ExecuteScript uses the source server
        // page with m_bCollectDatabases set to 0, while BackupToSqlFiles and ExportTables set it
        // to 1.
        m_pageSourceServer.m_bCollectDatabases = 1;
        m_pageSourceServer.m_bSourceServer = true;
        break;
    case TaskType::BackupToServer:
    case TaskType::RestoreFromServer:
        m_pageSourceServer.m_bCollectDatabases = 1;
        m_pageSourceServer.m_bSourceServer = true;
        m_pageDestServer.m_bCollectDatabases = 0;
        m_pageDestServer.m_bSourceServer = false;
        break;
    case TaskType::ExecuteScript:
        m_pageSourceServer.m_bCollectDatabases = 0;
        m_pageSourceServer.m_bSourceServer = true;
        break;
    case TaskType::RestoreFromFiles:
        m_pageDestServer.m_bCollectDatabases = 0;
        m_pageDestServer.m_bSourceServer = false;
        break;
    default: // the database-to-database types have no server page of their own
        break;
    }
    // TaskName is skipped because the constructor has already added that page. The remaining steps
    // are added in the order WizardSteps returns them.
    for (WizardStep step : WizardSteps(type))
        if (step != WizardStep::TaskName)
            AddPage(PageOf(step));
    // Wide enough from the start for the step titles of the type, so that the window keeps its
    // size from page to page (as far as the screen allows).
    const std::string typeText = TaskTypeName(type).toStdString();
    // Every step is measured here, including TaskName. The titles are built with the type's
    // display name.
    for (WizardStep step : WizardSteps(type))
        WidenForTitle(WizardStepTitle(type, typeText, step));
    return true;
}

// Each step maps to one page member. A value outside the listed cases falls through to nullptr.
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
