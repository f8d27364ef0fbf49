/*
 * Renders the database and table pickers for several task types, in the wizard and in edit and
 * view sheets, then the dump options dialog twice and the "Enter a database" dialog. ShopServer
 * builds one sample server listing. ShopTask puts all of that listing into a task, or only its
 * shop database, depending on the type. Wizard shots store the listing in the draft and mark it
 * loaded, then jump straight to the picker page. Sheet shots switch to tab 2. Both then open the
 * shop node of any tree so its partly chosen tables show.
 */
#include "PickerShots.h"

#include "wizard/backup/CBackupSettingsDlg.h"
#include "wizard/pickers/CAddDatabaseDlg.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QListWidget>
#include <QTreeWidget>

namespace screenshots {

namespace {

// Arguments follow STableInfo's member order: selected, type, database, name.
STableInfo Table(std::uint8_t selected, std::uint8_t type, const char* database, const char* name) {
    return {selected, type, database, name};
}

// A shop server as a listing shows it, with the shop database partly chosen.
std::vector<SDatabaseInfo> ShopServer() {
    SDatabaseInfo shop{1,
                       "shop",
                       {Table(2, 1, "shop", "customers"), Table(2, 1, "shop", "orders"),
                        Table(2, 1, "shop", "order_lines"), Table(0, 1, "shop", "sessions"),
                        Table(0, 2, "shop", "open_orders")}};
    SDatabaseInfo crm{Selected::Whole, "crm", {Table(2, 1, "crm", "contacts"), Table(2, 1, "crm", "notes")}};
    SDatabaseInfo stats{
        0, "stats", {Table(0, 1, "stats", "page_views"), Table(0, 2, "stats", "daily_views")}};
    SDatabaseInfo system{
        Selected::NotChosen, "mysql", {Table(0, 1, "mysql", "db"), Table(0, 1, "mysql", "user")}};
    // The order is crm, mysql, shop, stats; callers rely on index 2 being shop.
    return {crm, system, shop, stats};
}

// Types 1, 2 and 7 get the whole four-database listing; every other type gets only the shop
// database and has it set as the source database.
CTaskItem ShopTask(std::uint8_t type) {
    CTaskItem task;
    task.TASK_TYPE = type;
    task.TASK_NAME = type == 1 ? "Nightly shop backup" : "Copy shop to staging";
    task.SOURCE_MYSQL_SERVER.SERVER = "db1.shop.internal";
    if (type == 1 || type == 2 || type == 7) {
        // The leading count matches the four entries ShopServer returns.
        task.BACKUP_DATABASES = {4, ShopServer()};
    } else {
        task.SOURCE_MYSQL_SERVER.DATABASE = "shop";
        task.BACKUP_DATABASES = {1, {ShopServer()[2]}};
    }
    return task;
}

// Expands every top-level tree item whose first column reads "shop", whatever its selection state;
// it does nothing when the page has no tree widget.
void ExpandFirstChosen(QWidget& page) {
    if (auto* tree = page.findChild<QTreeWidget*>())
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == QLatin1String("shop"))
                tree->topLevelItem(i)->setExpanded(true);
}

bool SaveSheetTab(const SaveShot& save, std::uint8_t type, std::uint8_t mode, const char* name) {
    CTaskPropertySheet sheet(QStringLiteral("Edit Task"), nullptr, 0);
    sheet.Draft().m_taskItem = ShopTask(type);
    sheet.Draft().m_nMode = mode;
    sheet.Draft().m_nTaskType = type;
    sheet.AddPagesForType(type);
    // The sheet is shown first and only then switched from tab 0 to tab 2, the tab whose tree is
    // expanded.
    sheet.show();
    sheet.SetActivePage(2);
    ExpandFirstChosen(*sheet.GetActivePage());
    return save(sheet, name);
}

// The wizard of the type on its picker page, entered right after the page that loads the list.
bool SaveWizardPicker(const SaveShot& save, std::uint8_t type, const char* name) {
    CTaskWizardSheet wizard(QStringLiteral("Task Wizard"), nullptr, 0, TaskWizardWatermark(),
                            TaskWizardHeaderBitmap());
    wizard.Draft().m_nMode = SheetMode::New;
    wizard.Draft().m_nTaskType = type;
    wizard.Draft().m_taskItem = ShopTask(type);
    wizard.AddPagesForType(type);
    // Types 3 and 8 pick tables, from the shop database's list; the other types pick databases
    // from the whole listing.
    const bool tables = type == 3 || type == 8;
    if (tables)
        wizard.Draft().m_arrTables = ShopServer()[2].TABLES;
    else
        wizard.Draft().m_arrDatabases = ShopServer();
    // Records the draft's lists as loaded for the source server (and for "shop" when picking
    // tables), so the picker page entered directly shows the lists set above.
    NoteListsLoaded(wizard.Draft(), wizard.Draft().m_taskItem.GetSourceMySQLServer(), tables ? "shop" : "");
    wizard.show();
    wizard.SetActivePage(tables ? static_cast<platform::ui::PropertyPage*>(&wizard.m_pageChooseTables)
                                : &wizard.m_pageChooseDatabases);
    ExpandFirstChosen(*wizard.GetActivePage());
    // Only when the active page has a list widget are its first three rows selected.
    if (auto* list = wizard.GetActivePage()->findChild<QListWidget*>())
        for (int i : {0, 1, 2})
            list->item(i)->setSelected(true);
    return save(wizard, name);
}

} // namespace

bool SavePickerShots(const SaveShot& save) {
    bool ok = true;
    ok &= SaveWizardPicker(save, 1, "task-wizard-databases");
    ok &= SaveWizardPicker(save, 3, "task-wizard-source-tables");
    ok &= SaveSheetTab(save, 1, SheetMode::Edit, "task-edit-databases");
    ok &= SaveSheetTab(save, 1, SheetMode::View, "task-view-databases");
    ok &= SaveSheetTab(save, 3, SheetMode::Edit, "task-edit-source-tables");
    ok &= SaveSheetTab(save, 8, SheetMode::View, "task-view-source-tables");

    // The same dialog is saved once editable and once with m_bReadOnly set, each from a fresh
    // object.
    for (bool readOnly : {false, true}) {
        CBackupSettingsDlg dialog;
        dialog.m_BackupOptions.NUMBER_OF_INSERT_ROWS = 50000;
        dialog.m_BackupOptions.LOCK_TABLES = 1;
        dialog.m_bReadOnly = readOnly ? 1 : 0;
        ok &= save(dialog, readOnly ? "dump-options-read-only" : "dump-options");
    }
    CAddDatabaseDlg add;
    ok &= save(add, "enter-a-database");
    return ok;
}

} // namespace screenshots
