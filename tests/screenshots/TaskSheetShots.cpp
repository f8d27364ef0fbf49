/*
 * Adds two named tasks to the global task server, then renders the task type chooser and the
 * backup wizard on its welcome, task name and summary pages. It also renders the backup property
 * sheet in edit mode, then removes every task from the server. The wizard keeps one draft
 * throughout. The draft's task is swapped between shots to change what the later pages show.
 */
#include "TaskSheetShots.h"

#include "engine/CTaskServer.h"
#include "wizard/sheets/CChooseTaskTypeDlg.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/widgets/WizardBitmaps.h"

namespace screenshots {

namespace {

// A backup task as the earlier wizard pages leave it.
CTaskItem ShopBackup() {
    CTaskItem task;
    task.TASK_TYPE = TaskType::BackupToSqlFiles;
    task.TASK_NAME = "Nightly shop backup";
    task.TASK_DESCRIPTION = "Orders and customers, kept for two weeks.";
    task.SOURCE_MYSQL_SERVER.SERVER = "db1.shop.internal";
    SDatabaseInfo shop;
    shop.SELECTED = Selected::Whole;
    shop.DATABASE = "shop";
    shop.TABLES = {{Selected::Whole, TableType::Table, "shop", "orders"},
                   {Selected::Whole, TableType::Table, "shop", "customers"},
                   {Selected::Whole, TableType::View, "shop", "open_orders"}};
    task.BACKUP_DATABASES.ARRAY_DATABASES_INFO = {shop};
    task.BACKUP_OPTIONS.DIRECTORY = "/srv/backups/shop/";
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryDay;
    return task;
}

} // namespace

bool SaveTaskSheetShots(const SaveShot& save) {
    bool ok = true;
    // One of the two tasks shares the sample task's name.
    for (const char* name : {"Nightly shop backup", "Weekly restore check"}) {
        CTaskItem other;
        other.TASK_NAME = name;
        g_TaskServer.AddTask(other);
    }

    CChooseTaskTypeDlg chooser;
    ok &= save(chooser, "task-type-chooser");

    CTaskWizardSheet wizard(QStringLiteral("Task Wizard"), nullptr, 0, TaskWizardWatermark(),
                            TaskWizardHeaderBitmap());
    wizard.Draft().m_nMode = SheetMode::New;
    wizard.Draft().m_nTaskType = TaskType::BackupToSqlFiles;
    wizard.Draft().m_taskItem = ShopBackup();
    // The name is cleared so the task name page shows an empty field.
    wizard.Draft().m_taskItem.TASK_NAME.clear();
    wizard.AddPagesForType(TaskType::BackupToSqlFiles);
    ok &= save(wizard, "task-wizard-welcome");
    wizard.PressNext();
    ok &= save(wizard, "task-wizard-task-name");
    // The draft is refilled, with a new name, before the jump so the summary shows a complete
    // task.
    wizard.Draft().m_taskItem = ShopBackup();
    wizard.Draft().m_taskItem.TASK_NAME = "Shop backup every night";
    // The summary is taken to be the last page, at index GetPageCount() - 1.
    wizard.SetActivePage(wizard.GetPageCount() - 1);
    ok &= save(wizard, "task-wizard-summary");

    CTaskPropertySheet sheet(QStringLiteral("Edit Task - Nightly shop backup"), nullptr, 0);
    sheet.Draft().m_taskItem = ShopBackup();
    sheet.Draft().m_nMode = SheetMode::Edit;
    // Index 0 is the first task added above.
    sheet.Draft().m_nTaskIndex = 0;
    sheet.Draft().m_nTaskType = TaskType::BackupToSqlFiles;
    sheet.AddPagesForType(TaskType::BackupToSqlFiles);
    ok &= save(sheet, "task-property-sheet-edit");

    // Removes both tasks so later groups start with an empty server.
    g_TaskServer.RemoveAllTasks();
    return ok;
}

} // namespace screenshots
