/*
 * Builds one fully filled task per task type and shows it in the new-task wizard and in the
 * property sheet in edit and view mode, saving a shot of every page through the caller's callback.
 * Each page is reached by setting the active page directly. Before each wizard page, the draft's
 * database and table lists are reset as though the server pages had loaded them. Scripted answers
 * turn any message box or dialog that a page raises into a logged failure.
 */
#include "EveryTypeShots.h"

#include "SampleFiles.h"
#include "platform/ui/ScriptedAnswers.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/TaskTypeText.h"
#include "wizard/sheets/WizardSteps.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace screenshots {

namespace {

// The fields are given in brace order: selected, kind, database and name.
STableInfo Table(std::uint8_t selected, std::uint8_t kind, const char* database, const char* name) {
    return {selected, kind, database, name};
}

// The shop database with its tables, the orders part chosen.
SDatabaseInfo Shop() {
    return {1,
            "shop",
            {Table(2, 1, "shop", "customers"), Table(2, 1, "shop", "orders"),
             Table(2, 1, "shop", "order_lines"), Table(0, 1, "shop", "sessions"),
             Table(0, 2, "shop", "open_orders")}};
}

// The databases of the source server as a listing shows them.
std::vector<SDatabaseInfo> ServerDatabases() {
    // crm is taken whole, shop comes from Shop(), and stats has nothing chosen, which gives three
    // databases in listing order.
    SDatabaseInfo crm{Selected::Whole, "crm", {Table(2, 1, "crm", "contacts"), Table(2, 1, "crm", "notes")}};
    SDatabaseInfo stats{
        0, "stats", {Table(0, 1, "stats", "page_views"), Table(0, 2, "stats", "daily_views")}};
    return {crm, Shop(), stats};
}

SMySQLServer Server(const char* host, const char* database = "") {
    SMySQLServer server;
    // The connection name repeats the host.
    server.CONNECTION_NAME = std::string(host);
    server.SERVER = host;
    server.PORT = 3306;
    server.USERNAME = "backup";
    server.PASSWORD = "secret";
    server.DATABASE = database;
    server.CHAR_SET = "utf8mb4";
    return server;
}

// Indexed by type - 1, so type must lie between 1 and 8; type 4, for example, gives "Orders
// export".
const char* TaskName(int type) {
    static const char* const names[] = {
        "Nightly shop backup", "Copy shop to staging", "Shop into shop_archive", "Orders export",
        "Purge old sessions",  "Restore shop dumps",   "Staging back to live",   "Shop from shop_archive"};
    return names[type - 1];
}

// A task of the type with every page of it filled as a user leaves it.
// Leaving a folder tab checks that its folder exists: the folders are made below a temporary one.
CTaskItem FilledTask(int type, const std::string& folders) {
    CTaskItem task;
    task.TASK_TYPE = static_cast<std::uint8_t>(type);
    task.TASK_NAME = TaskName(type);
    task.TASK_DESCRIPTION = "Runs at night, after the shop closes.";
    // Types 3 and 8 work on one database: their servers name shop and shop_archive, and the task
    // carries only the shop database, with shop_archive as a new destination. Every other type
    // gets the full listing.
    const bool oneDatabase = type == 3 || type == 8;
    task.SOURCE_MYSQL_SERVER = Server("db1.shop.internal", oneDatabase ? "shop" : "");
    task.DEST_MYSQL_SERVER = Server("db2.staging.internal", oneDatabase ? "shop_archive" : "");
    if (oneDatabase) {
        task.BACKUP_DATABASES = {1, {Shop()}};
        task.BACKUP_OPTIONS.DEST_DATABASE = "shop_archive";
        task.BACKUP_OPTIONS.NEW_DEST_DATABASE = 1;
    } else {
        task.BACKUP_DATABASES = {3, ServerDatabases()};
    }
    // Both task folders lie under the folders that SaveEveryTypeShots makes, so the tabs that
    // check them find them.
    task.BACKUP_OPTIONS.DIRECTORY = folders + "backups/shop/";
    task.BACKUP_OPTIONS.COMPRESSION = Compression::Gzip;
    task.BACKUP_OPTIONS.KEEP_TYPE = KeepType::YoungerThanDays;
    task.BACKUP_OPTIONS.KEEP_TIME = 14;
    task.BUFFER_OPTIONS.BUFFER_MODE = BufferMode::Batches;
    task.BUFFER_OPTIONS.BUFFER_SIZE = 500;
    // Every type's fields are filled, whether its pages use them or not, so any tab the type shows
    // finds data.
    task.EXPORT_TABLES.ARRAY_EXPORT_TABLES = {Table(0, 1, "shop", "orders"), Table(0, 1, "shop", "customers"),
                                              Table(0, 2, "shop", "open_orders")};
    task.EXPORT_TABLES.SUM_TABLES = 3;
    task.EXPORT_OPTIONS.EXPORT_FILE_TYPE = ExportFileType::Csv;
    task.EXPORT_OPTIONS.EXPORT_DIRECTORY = folders + "exports/shop/";
    task.EXPORT_OPTIONS.FIELDS_TERMINATED = ",";
    task.EXPORT_OPTIONS.FIELDS_ENCLOSED = "\"";
    // Stored as the escaped text a user types: this literal holds two backslashes, and the next
    // one holds the four characters backslash, r, backslash, n.
    task.EXPORT_OPTIONS.FIELDS_ESCAPED = "\\\\";
    task.EXPORT_OPTIONS.LINES_TERMINATED = "\\r\\n";
    task.EXPORT_OPTIONS.ADD_COLUMN_NAMES = 1;
    task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {
        "DELETE FROM shop.sessions\n  WHERE last_seen < NOW() - INTERVAL 30 DAY;",
        "OPTIMIZE TABLE shop.sessions;"};
    task.SQL_SCRIPT_ARRAY.SUM_SQL_SCRIPT = 2;
    task.RESTORE_FILES.ARRAY_RESTORE_FILES = {SampleBackupFile("shop_20240304.sql", 0, 48'213'504, 4),
                                              SampleBackupFile("shop_20240305.sql.gz", 1, 6'010'880, 5)};
    task.RESTORE_FILES.SUM_FILES = 2;
    task.AUTO_RUN_OPTIONS.RUN_TYPE = RunType::EveryDay;
    task.AUTO_RUN_OPTIONS.RUN_HOUR = 2;
    task.AUTO_RUN_OPTIONS.RUN_MINUTE = 30;
    return task;
}

// Values outside the switch fall back to "page".
const char* StepName(WizardStep step) {
    switch (step) {
    case WizardStep::TaskName:
        return "task-name";
    case WizardStep::SourceServer:
        return "source-server";
    case WizardStep::DestServer:
        return "destination-server";
    case WizardStep::ChooseDatabases:
        return "databases";
    case WizardStep::SelectTables:
        return "export-tables";
    case WizardStep::ExportFile:
        return "export-file";
    case WizardStep::BackupFile:
        return "backup-file";
    case WizardStep::Compression:
        return "compression";
    case WizardStep::Buffer:
        return "buffer";
    case WizardStep::Schedule:
        return "schedule";
    case WizardStep::SqlScript:
        return "sql-script";
    case WizardStep::SourceDatabase:
        return "source-database";
    case WizardStep::ChooseTables:
        return "source-tables";
    case WizardStep::DestDatabase:
        return "destination-database";
    case WizardStep::RestoreFiles:
        return "restore-files";
    case WizardStep::Summary:
        return "summary";
    }
    return "page";
}

// ShotName(3, "view", "source-database") gives "type3-view-source-database".
std::string ShotName(int type, const char* kind, const std::string& page) {
    return "type" + std::to_string(type) + "-" + kind + "-" + page;
}

// The wizard of the type on the filled task, with the lists its server pages would have loaded.
bool SaveWizardPages(const SaveShot& save, int type, const std::string& folders) {
    // Page 0 of the wizard is the welcome page, and page i shows the step at i - 1 of
    // WizardSteps(type).
    CTaskWizardSheet wizard(QStringLiteral("Task Wizard"), nullptr, 0, TaskWizardWatermark(),
                            TaskWizardHeaderBitmap());
    wizard.Draft().m_nMode = SheetMode::New;
    wizard.Draft().m_nTaskType = static_cast<std::uint8_t>(type);
    wizard.Draft().m_strTaskTypeText = TaskTypeText(type);
    wizard.Draft().m_taskItem = FilledTask(type, folders);
    // Pages are added only after the draft holds the type, its text and the filled task.
    wizard.AddPagesForType(type);
    wizard.show();
    const std::vector<WizardStep>& steps = WizardSteps(type);
    bool ok = true;
    for (int i = 0; i < wizard.GetPageCount(); ++i) {
        // The lists as the server page leaves them just before its picker is entered.
        const bool oneDatabase = type == 3 || type == 8;
        // The draft's lists are reset before every page, so whatever an earlier page left in them
        // does not carry over; the tables are those of shop alone for types 3 and 8, and of all
        // three databases otherwise.
        wizard.Draft().m_arrDatabases = ServerDatabases();
        wizard.Draft().m_arrDatabaseNames = {"crm", "shop", "stats"};
        wizard.Draft().m_arrTables.clear();
        for (const SDatabaseInfo& database :
             oneDatabase ? std::vector<SDatabaseInfo>{Shop()} : ServerDatabases())
            wizard.Draft().m_arrTables.insert(wizard.Draft().m_arrTables.end(), database.TABLES.begin(),
                                              database.TABLES.end());
        // Records the lists as loaded for the task's source server and, for the one-database
        // types, for shop.
        NoteListsLoaded(wizard.Draft(), wizard.Draft().m_taskItem.GetSourceMySQLServer(),
                        oneDatabase ? "shop" : "");
        // A page that will not open is reported on stderr and skipped, so the other pages are
        // still shot.
        if (!wizard.SetActivePage(i)) {
            std::fprintf(stderr, "type %d: wizard page %d did not open\n", type, i);
            ok = false;
            continue;
        }
        // Gives a two-digit page number: i = 8 gives "09-" and i = 9 gives "10-".
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1) + "-";
        const std::string page =
            number + (i == 0 ? "welcome" : StepName(steps[static_cast<std::size_t>(i - 1)]));
        ok &= save(wizard, ShotName(type, "wizard", page).c_str());
    }
    return ok;
}

bool SaveSheetTabs(const SaveShot& save, int type, std::uint8_t mode, const std::string& folders) {
    CTaskPropertySheet sheet(QStringLiteral("Edit Task"), nullptr, 0);
    sheet.Draft().m_taskItem = FilledTask(type, folders);
    sheet.Draft().m_nMode = mode;
    sheet.Draft().m_nTaskIndex = 0;
    sheet.Draft().m_nTaskType = static_cast<std::uint8_t>(type);
    sheet.AddPagesForType(type);
    sheet.show();
    // The tabs follow the wizard's steps, the summary left out.
    const std::vector<WizardStep>& steps = WizardSteps(type);
    bool ok = true;
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
        // Tab i maps directly to steps[i], because the sheet has no welcome page.
        if (!sheet.SetActivePage(i)) {
            std::fprintf(stderr, "type %d: tab %d did not open\n", type, i);
            ok = false;
            continue;
        }
        const char* kind = mode == SheetMode::View ? "view" : "edit";
        // The mode picks the kind in the name: "view" for View and "edit" otherwise.
        ok &= save(sheet, ShotName(type, kind, StepName(steps[static_cast<std::size_t>(i)])).c_str());
    }
    return ok;
}

} // namespace

bool SaveEveryTypeShots(const SaveShot& save) {
    bool ok = true;
    // A page that asks or reports something while it is only shown is a fault of the page.
    platform::ui::ScriptedAnswers answers([&ok](const QString& problem) {
        // Any window a page raises while it is being shown is logged, and it turns the overall
        // result false.
        std::fprintf(stderr, "unexpected window: %s\n", qPrintable(problem));
        ok = false;
    });
    QTemporaryDir temporary;
    // All task folders sit under srv/ inside the temporary folder, which is removed when this
    // function returns.
    const std::string folders = temporary.path().toStdString() + "/srv/";
    for (const char* folder : {"backups/shop", "exports/shop"})
        QDir().mkpath(QString::fromStdString(folders + folder));
    // Types run from 1 for as long as IsTaskType accepts them; each one is shot as a wizard, then
    // as an edit sheet and as a view sheet.
    for (int type = 1; IsTaskType(type); ++type) {
        ok &= SaveWizardPages(save, type, folders);
        ok &= SaveSheetTabs(save, type, SheetMode::Edit, folders);
        ok &= SaveSheetTabs(save, type, SheetMode::View, folders);
    }
    return ok;
}

} // namespace screenshots
