/*
 * Renders four task pages: the table selection and export file pages of an export task, the SQL
 * script page and the restore files page. Each is shown in the wizard and in the property sheet in
 * edit and view mode. SampleTask fills the export, script and restore sections of one task
 * whatever its type, so each page finds its own data. Wizard shots fill the draft, add the pages,
 * store loaded database and table lists and mark them loaded, then show the wizard and jump to the
 * page by id. Sheet shots open at tab 0 and switch to the table's tab index after show().
 */
#include "TaskPageShots.h"

#include "SampleFiles.h"
#include "model/TaskCodes.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/TaskTypeText.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <string>

namespace screenshots {

namespace {

// Builds an unselected entry whose type defaults to 1.
STableInfo Table(const char* database, const char* name, std::uint8_t type = 1) {
    return {0, type, database, name};
}

// A task of the type with what its pages show.
CTaskItem SampleTask(int type) {
    CTaskItem task;
    task.TASK_TYPE = static_cast<std::uint8_t>(type);
    // The name is "Shop " followed by the type number, for example "Shop 6" for type 6.
    task.TASK_NAME = "Shop " + std::to_string(type);
    task.SOURCE_MYSQL_SERVER.SERVER = "db1.shop.internal";
    task.EXPORT_TABLES.ARRAY_EXPORT_TABLES = {Table("shop", "orders"), Table("shop", "customers"),
                                              Table("shop", "open_orders", 2)};
    // Each SUM field matches its array's length: 3 tables, 2 scripts and 3 files.
    task.EXPORT_TABLES.SUM_TABLES = 3;
    task.EXPORT_OPTIONS.EXPORT_FILE_TYPE = ExportFileType::Csv;
    task.EXPORT_OPTIONS.EXPORT_DIRECTORY = "/srv/exports/shop/";
    task.EXPORT_OPTIONS.FIELDS_TERMINATED = ",";
    task.EXPORT_OPTIONS.FIELDS_ENCLOSED = "\"";
    // The literal holds two backslash characters, and the line terminator below is the
    // four-character escape text \r\n, not the control characters themselves.
    task.EXPORT_OPTIONS.FIELDS_ESCAPED = "\\\\";
    task.EXPORT_OPTIONS.LINES_TERMINATED = "\\r\\n";
    task.EXPORT_OPTIONS.ADD_COLUMN_NAMES = 1;
    task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {
        "DELETE FROM sessions\n  WHERE last_seen < NOW() - INTERVAL 30 DAY;", "OPTIMIZE TABLE sessions;"};
    task.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 2;
    // The third file is 5,102,117,888 bytes, more than 2^32 = 4,294,967,296, so it needs the
    // 64-bit size.
    task.RESTORE_FILES.ARRAY_RESTORE_FILES = {SampleBackupFile("shop_20240304.sql", 0, 48'213'504, 4),
                                              SampleBackupFile("shop_20240305.sql.gz", 1, 6'010'880, 5),
                                              SampleBackupFile("shop_20240306.7z", 2, 5'102'117'888ULL, 6)};
    task.RESTORE_FILES.SUM_FILES = 3;
    task.RESTORE_FILES.RESTORE_ZIP_PASSWORD = "archive";
    return task;
}

} // namespace

bool SaveTaskPageShots(const SaveShot& save) {
    bool ok = true;
    const struct {
        int type;
        int wizardPage;
        int tab; // index of the page's tab in the property sheet
        const char* name;
    } pages[] = {
        {TaskType::ExportTables, page_id::kSelectTables, 2, "select-tables"},
        {TaskType::ExportTables, page_id::kExportFile, 3, "export-file"},
        {TaskType::ExecuteScript, page_id::kSqlScript, 2, "sql-script"},
        {TaskType::RestoreFromFiles, page_id::kRestoreFiles, 1, "restore-files"},
    };
    for (const auto& page : pages) {
        const std::string suffix = page.name;
        {
            CTaskWizardSheet wizard(QStringLiteral("Task Wizard"), nullptr, 0, TaskWizardWatermark(),
                                    TaskWizardHeaderBitmap());
            wizard.Draft().m_nMode = SheetMode::New;
            wizard.Draft().m_nTaskType = static_cast<std::uint8_t>(page.type);
            wizard.Draft().m_strTaskTypeText = TaskTypeText(page.type);
            wizard.Draft().m_taskItem = SampleTask(page.type);
            // The wizard starts from default export options with only the directory filled in,
            // unlike the sheets, which get the full sample options.
            wizard.Draft().m_taskItem.EXPORT_OPTIONS = {};
            wizard.Draft().m_taskItem.EXPORT_OPTIONS.EXPORT_DIRECTORY = "/srv/exports/Shop 4/";
            wizard.AddPagesForType(page.type);
            wizard.Draft().m_arrDatabaseNames = {"shop", "warehouse", "reporting"};
            wizard.Draft().m_arrTables = {Table("shop", "orders"),       Table("shop", "order_lines"),
                                          Table("shop", "customers"),    Table("shop", "open_orders", 2),
                                          Table("warehouse", "stock"),   Table("shop", "payments"),
                                          Table("reporting", "daily", 2)};
            // The empty database argument marks the lists loaded for the source server itself, so
            // the select-tables page uses the seven tables set above.
            NoteListsLoaded(wizard.Draft(), wizard.Draft().m_taskItem.GetSourceMySQLServer(), "");
            wizard.show();
            // Wizard pages are found by id, while sheet tabs below are chosen by their fixed
            // index.
            wizard.SetActivePage(wizard.FindPageIndex(page.wizardPage));
            ok &= save(wizard, ("task-wizard-" + suffix).c_str());
        }
        for (const std::uint8_t mode : {SheetMode::Edit, SheetMode::View}) {
            CTaskPropertySheet sheet(QStringLiteral("Edit Task"), nullptr, 0);
            sheet.Draft().m_taskItem = SampleTask(page.type);
            sheet.Draft().m_nMode = mode;
            // Index 0 is passed as the task's position, though this group adds no tasks to the
            // server.
            sheet.Draft().m_nTaskIndex = 0;
            sheet.Draft().m_nTaskType = static_cast<std::uint8_t>(page.type);
            sheet.AddPagesForType(page.type);
            sheet.show();
            sheet.SetActivePage(page.tab);
            ok &= save(sheet,
                       ("task-" + std::string(mode == SheetMode::Edit ? "edit-" : "view-") + suffix).c_str());
        }
    }
    return ok;
}

} // namespace screenshots
