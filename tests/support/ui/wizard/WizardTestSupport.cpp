/*
 * Helpers of the task sheet tests. TaskSheetTest swaps the program's backup folder for a temporary
 * one and puts the old value back afterwards, emptying the task server too. Click, ClickTab and
 * TypeInto act through Qt's mouse and key events. The question texts are built character for
 * character, because the scripted answers compare them with what the sheets show. PageName tells
 * the source and destination server pages apart by their m_bSourceServer flag.
 */
#include "support/ui/wizard/WizardTestSupport.h"

#include "dialogs/CConnectServerInfoDlg.h"
#include "engine/CTaskServer.h"
#include "model/Globals.h"
#include "platform/ui/ControlId.h"
#include "wizard/server/CMySQLServerPage.h"
#include "wizard/server/CPageMySQLServerDlg.h"
#include "wizard/server/CPageViewMySQLServerDlg.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskTypeText.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using platform::ui::FindControl;

namespace wizardtest {

void TaskSheetTest::SetUp() {
    UiTest::SetUp();
    // The old value is saved before it is overwritten, and TearDown puts it back.
    m_savedBackupFolder = g_SystemOptions.BACKUP_FOLDER;
    g_SystemOptions.BACKUP_FOLDER = m_backupFolder.Folder();
}

void TaskSheetTest::TearDown() {
    // Tasks added through SetTaskNames or by the sheets do not reach the next test.
    g_TaskServer.RemoveAllTasks();
    g_SystemOptions.BACKUP_FOLDER = m_savedBackupFolder;
    UiTest::TearDown();
}

void TaskSheetTest::SetTaskNames(std::initializer_list<const char*> names) {
    // Earlier names are removed, so the list holds exactly these names. The other settings are a
    // default CTaskItem's.
    g_TaskServer.RemoveAllTasks();
    for (const char* name : names) {
        CTaskItem task;
        task.SetTaskName(name);
        g_TaskServer.AddTask(task);
    }
}

void Click(platform::ui::PropertySheet& sheet, int buttonId) {
    // The search covers the whole sheet, which holds the Back, Next, Finish and OK buttons, not
    // just its current page.
    auto* button = FindControl<QPushButton>(&sheet, buttonId);
    ASSERT_NE(button, nullptr) << "no button " << buttonId;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << "button " << buttonId << " cannot be pressed";
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickTab(platform::ui::PropertySheet& sheet, int index) {
    // The tabs are found by the object name "pages"; without them the ASSERT fails.
    auto* tabs = sheet.findChild<QTabWidget*>(QStringLiteral("pages"));
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void TypeInto(platform::ui::PropertySheet& sheet, int id, const QString& text) {
    auto* edit = FindControl<QLineEdit>(sheet.GetActivePage(), id);
    ASSERT_NE(edit, nullptr) << "no line edit " << id;
    edit->setFocus();
    // Select all followed by Delete clears the old text, so the typed text replaces it instead of
    // adding to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Typed one key at a time, as a user types.
    QTest::keyClicks(edit, text);
}

void GiveTaskPageData(CTaskItem& task) {
    SSQLScript script;
    // Each SUM_ field is set to match its one-element array.
    script.SUM_SQL_SCRIPT = 1;
    script.ARRAY_SQL_SCRIPT = {"SELECT 1;"};
    task.SetSQLScript(script);
    SRestoreFiles files;
    SFileInfo file;
    file.FILE_NAME = "shop.sql";
    file.FILE_PATH = "/srv/backups/shop.sql";
    files.ARRAY_RESTORE_FILES = {file};
    files.SUM_FILES = 1;
    task.SetRestoreFiles(files);
    SExportTables tables;
    tables.ARRAY_EXPORT_TABLES = {{Selected::NotChosen, TableType::Table, "shop", "orders"}};
    tables.SUM_TABLES = 1;
    task.SetExportTables(tables);
    SExportOptions options = task.GetExportOptions();
    // The system temp folder, which exists, with a trailing slash.
    options.EXPORT_DIRECTORY = QDir::tempPath().toStdString() + "/";
    options.FIELDS_TERMINATED = ",";
    // The escaped backslashes store the four characters \r\n, not a carriage return and a line
    // feed.
    options.LINES_TERMINATED = "\\r\\n";
    task.SetExportOptions(options);
}

// The sheet is not shown; the caller shows it.
std::unique_ptr<CTaskWizardSheet> NewTypeWizard(const CTaskItem& task) {
    auto sheet = std::make_unique<CTaskWizardSheet>(QStringLiteral("Task Wizard"), nullptr, 0,
                                                    TaskWizardWatermark(), TaskWizardHeaderBitmap());
    sheet->Draft().m_nMode = SheetMode::New;
    sheet->Draft().m_nTaskType = task.GetTaskType();
    sheet->Draft().m_strTaskTypeText = TaskTypeText(task.GetTaskType());
    sheet->Draft().m_taskItem = task;
    sheet->AddPagesForType(task.GetTaskType());
    return sheet;
}

void ExpectConnectionFailure(const QString& report) {
    testsupport::Answers().ExpectDialog(
        QStringLiteral("CConnectServerInfoDlg"), platform::ui::IDOK, [report](QDialog& dialog) {
            // The dialog is cast to CConnectServerInfoDlg to read its message.
            EXPECT_EQ(static_cast<CConnectServerInfoDlg&>(dialog).m_strMessage, report);
        });
}

QString CollectDatabasesQuestion() {
    // The line breaks and spaces must stay exactly as they are, because the answers compare whole
    // texts.
    return QStringLiteral(
        "If there are a lot of databases and tables on the server, \nit will take several minutes "
        "to collect the detailed information \nof these databases and tables.\n\nDo you want to "
        "continue?");
}

QString CollectTablesQuestion() {
    return QStringLiteral(
        "If there are a lot of tables on the database, it will take \nseveral minutes to collect the "
        "detailed information of \nthese tables.\n\nDo you want to continue?");
}

QString DropDeleteQuestion() {
    return QStringLiteral(
        "If there are some DROP and DELETE statements in these SQL files, some old databases and "
        "tables on the destination server will be deleted when the task runs.\n\nDo you "
        "want to continue?");
}

namespace {

QString ClassName(const platform::ui::PropertyPage& page) {
    return QString::fromLatin1(page.metaObject()->className());
}

QString Side(bool source) {
    return source ? QStringLiteral(" source") : QStringLiteral(" destination");
}

} // namespace

QString PageName(const platform::ui::PropertyPage& page) {
    // Only these three server page classes get a " source" or " destination" suffix; any other
    // page gives just its class name.
    if (const auto* server = dynamic_cast<const CMySQLServerPage*>(&page))
        return ClassName(page) + Side(server->m_bSourceServer);
    if (const auto* server = dynamic_cast<const CPageMySQLServerDlg*>(&page))
        return ClassName(page) + Side(server->m_bSourceServer);
    if (const auto* server = dynamic_cast<const CPageViewMySQLServerDlg*>(&page))
        return ClassName(page) + Side(server->m_bSourceServer);
    return ClassName(page);
}

QStringList PageNames(const platform::ui::PropertySheet& sheet) {
    QStringList names;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        names << PageName(*sheet.GetPage(i));
    return names;
}

QStringList TabLabels(const platform::ui::PropertySheet& sheet) {
    QStringList labels;
    // A sheet without a "pages" tab widget gives an empty list.
    if (const auto* tabs = sheet.findChild<QTabWidget*>(QStringLiteral("pages")))
        for (int i = 0; i < tabs->count(); ++i)
            labels << tabs->tabText(i);
    return labels;
}

} // namespace wizardtest
