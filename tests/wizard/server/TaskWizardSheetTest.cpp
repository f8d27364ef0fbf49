// The new-task wizard driven as a user drives it: its pages per task type with their titles,
// Back and Next across them, Cancel and Finish, and what the sheet sets up for each type.

#include "support/ui/wizard/WizardTestSupport.h"

#include "engine/CTaskServer.h"
#include "model/TaskListFileFormat.h"
#include "platform/Clock.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"
#include "support/ui/FakeHelpViewer.h"
#include "wizard/backup/CBackupFilePageBase.h"
#include "wizard/backup/CBackupFileSettingsDlg.h"
#include "wizard/backup/CBackupSettingsDlg.h"
#include "wizard/pickers/CDatabasePickerPage.h"
#include "wizard/pickers/CTablePickerPage.h"
#include "wizard/pickers/SelectTablesPanel.h"
#include "wizard/server/DestDatabaseGroup.h"
#include "wizard/server/SourceDatabaseBox.h"
#include "wizard/sheets/CMainPage.h"
#include "wizard/sheets/CTaskDetailsPage.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/TaskSheetCommands.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>
#include <optional>

using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::ID_WIZFINISH;
using platform::ui::IDCANCEL;

namespace {

// Builds a new-task wizard for one type. The index is -1, so the task has no place in the list
// yet. The type is set both in the draft and in the task item before the pages are added. The
// source server is the browsed test server, so the pickers can list from it.
std::unique_ptr<CTaskWizardSheet> NewWizard(int type) {
    auto sheet = std::make_unique<CTaskWizardSheet>(QStringLiteral("Task Wizard"), nullptr, 0,
                                                    TaskWizardWatermark(), TaskWizardHeaderBitmap());
    sheet->Draft().m_nMode = SheetMode::New;
    sheet->Draft().m_nTaskIndex = -1;
    sheet->Draft().m_nTaskType = static_cast<std::uint8_t>(type);
    sheet->Draft().m_taskItem.SetTaskType(static_cast<std::uint8_t>(type));
    // AddPagesForType runs before the task data is given, and both must be done before the sheet
    // is shown.
    sheet->AddPagesForType(type);
    GiveTaskPageData(sheet->Draft().m_taskItem);
    sheet->Draft().m_taskItem.SetSourceMySQLServer(
        testsupport::ServerRecordFor(testsupport::TestServer(testsupport::kBrowsedServer)));
    // The destination pages take the server without connecting to it.
    SMySQLServer destination;
    destination.SERVER = "backup.example";
    destination.PORT = 3307;
    sheet->Draft().m_taskItem.SetDestMySQLServer(destination);
    // The export page starts from the task's own export list, copied into the draft.
    sheet->Draft().m_arrExportTables = sheet->Draft().m_taskItem.GetExportTables().ARRAY_EXPORT_TABLES;
    return sheet;
}

// One row of the sequence table: a type, the type text that appears in every step title, and the
// names of the pages in order.
struct SequenceCase {
    int type;
    const char* typeText;
    QStringList pages; // after the welcome page
};

// Types 2 and 7 have the same page sequence, and so do types 3 and 8. Two PageName suffixes tell
// the two server pages apart.
const SequenceCase kSequences[] = {
    {1,
     "Back up MySQL databases to SQL files",
     {"CTaskTypePage", "CMySQLServerPage source", "CChooseDatabasesPage", "CBackupFilePage",
      "CCompressionOptionsPage", "CBufferOptionsPage", "CAutoRunOptionsPage", "CTaskDetailsPage"}},
    {2,
     "Back up MySQL databases to another server",
     {"CTaskTypePage", "CMySQLServerPage source", "CChooseDatabasesPage", "CMySQLServerPage destination",
      "CBufferOptionsPage", "CAutoRunOptionsPage", "CTaskDetailsPage"}},
    {3,
     "Back up a MySQL database to another database",
     {"CTaskTypePage", "CSourceDatabasePage", "CChooseTablesPage", "CDestDatabasePage", "CBufferOptionsPage",
      "CAutoRunOptionsPage", "CTaskDetailsPage"}},
    {4,
     "Export MySQL tables and views to CSV/XML/HTML/TEXT files",
     {"CTaskTypePage", "CMySQLServerPage source", "CSelectTablesPage", "CExportFilePage",
      "CAutoRunOptionsPage", "CTaskDetailsPage"}},
    {5,
     "Execute SQL script",
     {"CTaskTypePage", "CMySQLServerPage source", "CSQLScriptPage", "CAutoRunOptionsPage",
      "CTaskDetailsPage"}},
    {6,
     "Restore MySQL databases from SQL files (.sql, .7z, .zip, .gz)",
     {"CTaskTypePage", "CRestoreFilesPage", "CMySQLServerPage destination", "CBufferOptionsPage",
      "CAutoRunOptionsPage", "CTaskDetailsPage"}},
    {7,
     "Restore MySQL databases from another server",
     {"CTaskTypePage", "CMySQLServerPage source", "CChooseDatabasesPage", "CMySQLServerPage destination",
      "CBufferOptionsPage", "CAutoRunOptionsPage", "CTaskDetailsPage"}},
    {8,
     "Restore a MySQL database from another database",
     {"CTaskTypePage", "CSourceDatabasePage", "CChooseTablesPage", "CDestDatabasePage", "CBufferOptionsPage",
      "CAutoRunOptionsPage", "CTaskDetailsPage"}},
};

class WizardSequenceTest : public TaskSheetTest, public testing::WithParamInterface<SequenceCase> {};

// What the user does on the page before Next: the server pages keep the task's servers (the first
// test server as the source) and agree to load the lists, the database pages name `database` as
// the source and a new name as the destination, the pickers choose everything (the export page
// every table of `database`).
void ChooseOnPage(CTaskWizardSheet& sheet, const std::string& database) {
    const QString page = PageName(*sheet.GetActivePage());
    // The source server page asks whether to load the databases only when m_bCollectDatabases is
    // set. For type 5, AddPagesForType sets it to 0 (see the table below), so no answer is queued
    // there.
    if (page == "CMySQLServerPage source" && sheet.m_pageSourceServer.m_bCollectDatabases) {
        testsupport::Answers().ExpectMessageBox(CollectDatabasesQuestion(), platform::ui::IDYES);
    } else if (page == "CSourceDatabasePage") {
        // The scratch database is named as the source, and the question about loading its tables
        // is answered Yes.
        FindControl<QComboBox>(sheet.GetActivePage(), kSourceDatabaseBoxId)
            ->setEditText(QString::fromStdString(database));
        testsupport::Answers().ExpectMessageBox(CollectTablesQuestion(), platform::ui::IDYES);
    } else if (page == "CDestDatabasePage") {
        // A new database name for the destination, so this page does not need the server to list
        // anything.
        FindControl<QComboBox>(sheet.GetActivePage(), DestDatabaseGroup::kDatabase)
            ->setEditText(QStringLiteral("walk_copy"));
    } else if (page == "CSelectTablesPage") {
        // Shows the tables of `database` and moves them all to the export list.
        FindControl<QComboBox>(sheet.GetActivePage(), SelectTablesPanel::kDatabase)
            ->setCurrentText(QString::fromStdString(database));
        // Display fills the table list of the chosen database, and Add All moves every table to
        // the export list.
        QTest::mouseClick(FindControl<QAbstractButton>(sheet.GetActivePage(), SelectTablesPanel::kDisplay),
                          Qt::LeftButton);
        QTest::mouseClick(FindControl<QAbstractButton>(sheet.GetActivePage(), SelectTablesPanel::kAddAll),
                          Qt::LeftButton);
    } else if (page == "CChooseDatabasesPage" || page == "CChooseTablesPage") {
        auto* selectAll = FindControl<QAbstractButton>(
            sheet.GetActivePage(),
            page == "CChooseDatabasesPage" ? CDatabasePickerPage::kSelectAll : CTablePickerPage::kSelectAll);
        // ASSERT_NE in this void helper returns only from the helper, and the calling test records
        // the failure.
        ASSERT_NE(selectAll, nullptr);
        QTest::mouseClick(selectAll, Qt::LeftButton);
    }
}

// What the user sees on the current page: its name and the sheet's title.
QString Seen(const platform::ui::PropertySheet& sheet) {
    // Joins the page name and the window title, so one string checks both the page and its step
    // title.
    return PageName(*sheet.GetActivePage()) + QStringLiteral(" | ") + sheet.windowTitle();
}

TEST_P(WizardSequenceTest, NextWalksThePagesOfTheTypeWithTheirStepTitlesAndBackWalksThemBack) {
    const SequenceCase& c = GetParam();
    // One table in a scratch database gives the pickers something to select and the export page
    // something to add.
    testsupport::TestServer db{testsupport::kBrowsedServer};
    testsupport::ScratchDatabase shop(db, "walk");
    db.Exec("CREATE TABLE `" + shop.Name() + "`.orders (id INT PRIMARY KEY)");
    auto sheet = NewWizard(c.type);
    sheet->show();
    ASSERT_EQ(Seen(*sheet), QStringLiteral("CMainPage | Welcome to the Task Wizard"));
    // On the welcome page Back is disabled.
    EXPECT_FALSE(FindControl<QWidget>(sheet.get(), kBack)->isEnabled());

    QStringList expected{QStringLiteral("CMainPage | Welcome to the Task Wizard")};
    QStringList forward{Seen(*sheet)};
    // The type 6 walk raises the drop/delete question once. ChooseOnPage does not handle it, so
    // the answer is queued before the loop.
    if (c.type == 6)
        testsupport::Answers().ExpectMessageBox(DropDeleteQuestion(), platform::ui::IDYES);
    for (int k = 1; k <= c.pages.size(); ++k) {
        // Step k of n counts only the pages after the welcome page. For type 5, n is 5: the name
        // page reads "Step 1 of 5" and the summary reads "Step 5 of 5".
        expected << QStringLiteral("%1 | Task Wizard - %2 - Step %3 of %4")
                        .arg(c.pages[k - 1], QLatin1String(c.typeText))
                        .arg(k)
                        .arg(c.pages.size());
        ChooseOnPage(*sheet, shop.Name());
        Click(*sheet, kNext);
        forward << Seen(*sheet);
    }
    EXPECT_EQ(forward, expected);
    // The summary page offers Finish in place of Next.
    EXPECT_TRUE(FindControl<QWidget>(sheet.get(), kFinish)->isVisible());
    EXPECT_FALSE(FindControl<QWidget>(sheet.get(), kNext)->isVisible());

    QStringList backward{Seen(*sheet)};
    // Back is pressed until the welcome page, so the backward list should be the forward list
    // reversed.
    while (sheet->GetActiveIndex() > 0) {
        Click(*sheet, kBack);
        backward << Seen(*sheet);
    }
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(backward, expected);
}

// Clicks the box or button `id` of the dialog as the user does.
void ClickIn(QDialog& dialog, int id) {
    QTest::mouseClick(FindControl<QAbstractButton>(&dialog, id), Qt::LeftButton);
}

// What the user confirms in the option dialogs the page opens, each away from its defaults: the
// pickers' switches (tables locked), the backup file settings (a file per database, the newest 5
// kept).
void ConfirmOptionsOnPage(CTaskWizardSheet& sheet) {
    // Each dialog's answers are queued before the click on the button that opens it. The dialog's
    // own OK is what stores the options.
    const QString page = PageName(*sheet.GetActivePage());
    if (page == "CChooseDatabasesPage" || page == "CChooseTablesPage") {
        testsupport::Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL,
                                            [](QDialog& dialog) {
                                                // Lock Tables is toggled away from its default, so
                                                // the round trip can show whether the page kept it.
                                                ClickIn(dialog, CBackupSettingsDlg::kLockTables);
                                                ClickIn(dialog, CBackupSettingsDlg::kOk);
                                            });
        QTest::mouseClick(
            FindControl<QAbstractButton>(sheet.GetActivePage(), page == "CChooseDatabasesPage"
                                                                    ? CDatabasePickerPage::kAdvancedSettings
                                                                    : CTablePickerPage::kAdvanced),
            Qt::LeftButton);
    } else if (page == "CBackupFilePage") {
        testsupport::Answers().ExpectDialog(
            QStringLiteral("CBackupFileSettingsDlg"), IDCANCEL, [](QDialog& dialog) {
                // A file per database, newest copies kept, and 5 typed as the count. The type 1
                // checks below assert exactly these three values.
                ClickIn(dialog, CBackupFileSettingsDlg::kFilePerDatabase);
                ClickIn(dialog, CBackupFileSettingsDlg::kKeepCopies);
                auto* copies = FindControl<QLineEdit>(&dialog, CBackupFileSettingsDlg::kCopies);
                copies->setFocus();
                QTest::keyClicks(copies, QStringLiteral("5"));
                ClickIn(dialog, CBackupFileSettingsDlg::kOk);
            });
        QTest::mouseClick(FindControl<QAbstractButton>(sheet.GetActivePage(), CBackupFilePageBase::kOptions),
                          Qt::LeftButton);
    }
}

// What a page confirmed stays confirmed: Back to the first page after the task name and Next again
// through every page, changing nothing, leaves the task as it was, the options the dialogs set
// included.
TEST_P(WizardSequenceTest, ARoundTripBackToTheFirstPageKeepsWhatThePagesConfirmed) {
    const SequenceCase& c = GetParam();
    testsupport::TestServer db{testsupport::kBrowsedServer};
    testsupport::ScratchDatabase shop(db, "trip");
    db.Exec("CREATE TABLE `" + shop.Name() + "`.orders (id INT PRIMARY KEY)");
    auto sheet = NewWizard(c.type);
    sheet->show();
    if (c.type == 6)
        testsupport::Answers().ExpectMessageBox(DropDeleteQuestion(), platform::ui::IDYES);
    // Every page before the summary gets its choice and its options confirmed exactly once on the
    // way out.
    while (PageName(*sheet->GetActivePage()) != "CTaskDetailsPage") {
        ChooseOnPage(*sheet, shop.Name());
        ConfirmOptionsOnPage(*sheet);
        Click(*sheet, kNext);
    }
    // The task item's text form is the reference that the round trip must reproduce.
    const std::string confirmed = TaskItemText(sheet->Draft().m_taskItem);
    // Only type 1 has the backup file page, so only type 1 can check what the file settings dialog
    // stored.
    if (c.type == 1) {
        const SBackupOptions o = sheet->Draft().m_taskItem.GetBackupOptions();
        ASSERT_EQ(o.FILE_MODE, FileMode::FilePerDatabase);
        ASSERT_EQ(o.KEEP_TYPE, KeepType::NewestCopies);
        ASSERT_EQ(o.KEEP_TIME, 5);
    }

    // c.pages[1] is the first page after the task name page, so Back stops just past the name
    // page.
    while (PageName(*sheet->GetActivePage()) != c.pages[1])
        Click(*sheet, kBack);
    // Passing the type 6 restore page again asks the drop/delete question again.
    if (c.type == 6)
        testsupport::Answers().ExpectMessageBox(DropDeleteQuestion(), platform::ui::IDYES);
    // The second forward walk only presses Next. Any page that reset or re-stored its values would
    // make the text differ.
    while (PageName(*sheet->GetActivePage()) != "CTaskDetailsPage")
        Click(*sheet, kNext);
    EXPECT_EQ(TaskItemText(sheet->Draft().m_taskItem), confirmed);
}

// Suite names run from Type1 to Type8, taken from each row's type.
INSTANTIATE_TEST_SUITE_P(EveryType, WizardSequenceTest, testing::ValuesIn(kSequences),
                         [](const auto& test) { return "Type" + std::to_string(test.param.type); });

TEST_F(TaskSheetTest, AnUnknownTypeAddsNoPageAndOpensNoWizard) {
    for (int type : {0, 9, 255}) {
        auto sheet = NewWizard(type);
        // For types 0, 9 and 255, AddPagesForType fails, and only the welcome and task type pages
        // that every wizard has are left.
        EXPECT_FALSE(sheet->AddPagesForType(type));
        EXPECT_EQ(PageNames(*sheet), (QStringList{"CMainPage", "CTaskTypePage"}));
        CTaskItem task;
        task.SetTaskName("untouched");
        // No dialog is expected: one shown would fail the test.
        EXPECT_EQ(RunNewTaskWizard(nullptr, static_cast<std::uint8_t>(type), task), 0);
        EXPECT_EQ(task.GetTaskName(), "untouched");
    }
}

TEST_F(TaskSheetTest, TheWelcomePageNamesTheTaskAndTurnsAnUnknownTypeIntoTypeOne) {
    struct Case {
        int type;
        const char* sentence;
    } cases[] = {
        {5, "Create a new task to schedule Execute SQL script."},
        {0, "Create a new task to schedule Back up MySQL databases to SQL files."},
        {9, "Create a new task to schedule Back up MySQL databases to SQL files."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // NewWizard's AddPagesForType call with 0 or 9 adds no type pages, yet the welcome page
        // still falls back to the type 1 sentence.
        auto sheet = NewWizard(c.type);
        sheet->show();
        EXPECT_EQ(FindControl<QLabel>(sheet->GetActivePage(), CMainPage::kTaskType)->text(),
                  QString::fromLatin1(c.sentence));
        EXPECT_EQ(FindControl<QLabel>(sheet->GetActivePage(), CMainPage::kTitle)->text(),
                  QStringLiteral("Welcome to Dorvane Task Wizard"));
        // The fallback also sets the draft's type, so it is no longer None and matches the task
        // item's type.
        EXPECT_NE(sheet->Draft().m_nTaskType, TaskType::None);
        EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskType(), sheet->Draft().m_nTaskType);
    }
}

TEST_F(TaskSheetTest, TheSheetStartsWithTheTabledValues) {
    // A sheet constructed with no type and no pages added.
    CTaskWizardSheet sheet(QStringLiteral("Task Wizard"), nullptr, 0, {}, {});
    EXPECT_EQ(sheet.Draft().m_nTaskType, TaskType::None);
    EXPECT_EQ(sheet.Draft().m_nMode, SheetMode::View);
    EXPECT_EQ(sheet.Draft().m_nTaskIndex, -1);
    EXPECT_EQ(sheet.Draft().m_listsSource.load, 0u);
    EXPECT_EQ(sheet.Draft().m_nServerVersion, 0u);
    EXPECT_TRUE(sheet.Draft().m_strTaskTypeText.empty());
    // Both server pages start with collect set to 1 and the source flag true; the destination
    // page's flag is only changed later by AddPagesForType.
    EXPECT_EQ(sheet.m_pageSourceServer.m_bCollectDatabases, 1);
    EXPECT_TRUE(sheet.m_pageSourceServer.m_bSourceServer);
    EXPECT_EQ(sheet.m_pageDestServer.m_bCollectDatabases, 1);
    EXPECT_TRUE(sheet.m_pageDestServer.m_bSourceServer);
    // Construction alone adds the welcome and task type pages.
    EXPECT_EQ(PageNames(sheet), (QStringList{"CMainPage", "CTaskTypePage"}));
}

struct SetUpCase {
    int type;
    bool sharedListsCleared; // databases, names, tables, export tables
    bool statementsCleared;
    // Flags of the source and destination server pages afterwards: collect (7: left as it was),
    // source (none: left as it was).
    int sourceCollect;
    std::optional<bool> sourceSource;
    int destCollect;
    std::optional<bool> destSource;
};

TEST_F(TaskSheetTest, AddPagesForTypeClearsTheListsAndSetsTheServerPagesOfTheType) {
    // Each row gives type, lists cleared, statements cleared, then the source and destination page
    // flags. Type 2, for example, clears everything, sets the source page to collect 1 as a
    // source, and sets the destination page to collect 0 as a non-source. Type 6 keeps all the
    // lists and changes only the destination page.
    const SetUpCase cases[] = {
        {1, true, true, 1, true, 7, {}},    {2, true, true, 1, true, 0, false},
        {3, true, true, 7, {}, 7, {}},      {4, true, true, 1, true, 7, {}},
        {5, false, true, 0, true, 7, {}},   {6, false, false, 7, {}, 0, false},
        {7, true, true, 1, true, 0, false}, {8, true, true, 7, {}, 7, {}},
    };
    // Each case runs from both sides, so that a flag the type leaves as it was shows as such.
    for (const SetUpCase& c : cases)
        for (const bool before : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.type << (before ? " from source" : " from destination"));
            CTaskWizardSheet sheet(QStringLiteral("Task Wizard"), nullptr, 0, {}, {});
            // Both pages are seeded with collect 7, a value no type sets, and with the current
            // side's source flag. A flag that AddPagesForType leaves alone therefore shows up
            // unchanged.
            for (CMySQLServerPage* page : {&sheet.m_pageSourceServer, &sheet.m_pageDestServer}) {
                page->m_bCollectDatabases = 7;
                page->m_bSourceServer = before;
            }
            // Every list is made non-empty first, so clearing can be told apart from never having
            // been filled.
            sheet.Draft().m_arrDatabases.resize(1);
            sheet.Draft().m_arrDatabaseNames = {"db"};
            sheet.Draft().m_arrTables.resize(2);
            sheet.Draft().m_arrExportTables.resize(3);
            sheet.Draft().m_arrSqlStatements = {"SELECT 1;"};
            sheet.Draft().m_nTaskType = static_cast<std::uint8_t>(c.type);
            ASSERT_TRUE(sheet.AddPagesForType(c.type));
            EXPECT_EQ(sheet.Draft().m_arrDatabases.empty(), c.sharedListsCleared);
            EXPECT_EQ(sheet.Draft().m_arrDatabaseNames.empty(), c.sharedListsCleared);
            EXPECT_EQ(sheet.Draft().m_arrTables.empty(), c.sharedListsCleared);
            EXPECT_EQ(sheet.Draft().m_arrExportTables.empty(), c.sharedListsCleared);
            EXPECT_EQ(sheet.Draft().m_arrSqlStatements.empty(), c.statementsCleared);
            EXPECT_EQ(sheet.m_pageSourceServer.m_bCollectDatabases, c.sourceCollect);
            // An empty optional in the table means the source flag must still be the seeded value.
            EXPECT_EQ(sheet.m_pageSourceServer.m_bSourceServer, c.sourceSource.value_or(before));
            EXPECT_EQ(sheet.m_pageDestServer.m_bCollectDatabases, c.destCollect);
            EXPECT_EQ(sheet.m_pageDestServer.m_bSourceServer, c.destSource.value_or(before));
        }
}

TEST_F(TaskSheetTest, NextOnTheTaskNamePageStoresNameAndCommentAndRecordsThePage) {
    auto sheet = NewWizard(1);
    sheet->show();
    Click(*sheet, kNext);
    // The name page offers "Task 1" as its default name and shows the type text of type 1.
    EXPECT_EQ(FindControl<QLineEdit>(sheet->GetActivePage(), TaskNameForm::kName)->text(),
              QStringLiteral("Task 1"));
    EXPECT_EQ(FindControl<QLabel>(sheet->GetActivePage(), TaskNameForm::kTypeText)->text(),
              QStringLiteral("Back up MySQL databases to SQL files"));
    TypeInto(*sheet, TaskNameForm::kName, QStringLiteral("Nightly"));
    auto* comment = FindControl<QPlainTextEdit>(sheet->GetActivePage(), TaskNameForm::kComment);
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("all shops"));
    // Next from the name page stores the typed name and comment into the draft's task item.
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskName(), "Nightly");
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskDescription(), "all shops");
    // Back shows what the user typed.
    Click(*sheet, kBack);
    EXPECT_EQ(FindControl<QLineEdit>(sheet->GetActivePage(), TaskNameForm::kName)->text(),
              QStringLiteral("Nightly"));
}

TEST_F(TaskSheetTest, CancelEndsWithoutFinishAndLeavesTheCallersTask) {
    CTaskItem task;
    // The caller's task arrives already filled in, so the test can check that Cancel hands none of
    // the typed changes back.
    task.SetTaskType(TaskType::BackupToServer);
    task.SetTaskName("Prepared");
    task.SetTaskDescription("kept");
    testsupport::Answers().ExpectDialog(QStringLiteral("CTaskWizardSheet"), IDCANCEL, [](QDialog& dialog) {
        auto& sheet = static_cast<CTaskWizardSheet&>(dialog);
        Click(sheet, kNext);
        TypeInto(sheet, TaskNameForm::kName, QStringLiteral("Changed"));
        Click(sheet, kNext);
        // No to loading the server's databases keeps the wizard on the server page.
        testsupport::Answers().ExpectMessageBox(CollectDatabasesQuestion(), platform::ui::IDNO);
        Click(sheet, kNext);
        EXPECT_EQ(PageName(*sheet.GetActivePage()), "CMySQLServerPage source");
        // The wizard holds what was entered: Cancel and Escape ask first, and No keeps it open.
        const QString question =
            QStringLiteral("Do you want to cancel the new task?\n\nWhat you have entered will be lost.");
        testsupport::Answers().ExpectMessageBox(question, platform::ui::IDNO,
                                                platform::ui::MessageIcon::Question);
        // No on the cancel question keeps the wizard open, for the Cancel button and for Escape
        // alike. Only Yes closes it.
        Click(sheet, kCancel);
        EXPECT_TRUE(sheet.isVisible());
        testsupport::Answers().ExpectMessageBox(question, platform::ui::IDNO,
                                                platform::ui::MessageIcon::Question);
        QTest::keyClick(&sheet, Qt::Key_Escape);
        EXPECT_TRUE(sheet.isVisible());
        testsupport::Answers().ExpectMessageBox(question, platform::ui::IDYES,
                                                platform::ui::MessageIcon::Question);
        Click(sheet, kCancel);
        EXPECT_FALSE(sheet.isVisible());
    });
    // The return is IDCANCEL. Name and description keep the caller's values, and no log list file
    // name is stamped.
    EXPECT_EQ(RunNewTaskWizard(nullptr, TaskType::BackupToServer, task), IDCANCEL);
    EXPECT_EQ(task.GetTaskName(), "Prepared");
    EXPECT_EQ(task.GetTaskDescription(), "kept");
    EXPECT_TRUE(task.GetLogListFile().empty());
}

// Before anything was entered (the welcome page, the name page untouched) Cancel asks nothing;
// a name typed is input, and Escape then asks.
TEST_F(TaskSheetTest, CancelAsksOnlyOnceTheWizardHoldsInput) {
    // Untouched, Escape closes the wizard without a question. With a typed name, the question is
    // asked and answered Yes.
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "untouched");
        CTaskItem task;
        testsupport::Answers().ExpectDialog(
            QStringLiteral("CTaskWizardSheet"), IDCANCEL, [typed](QDialog& dialog) {
                auto& sheet = static_cast<CTaskWizardSheet&>(dialog);
                Click(sheet, kNext);
                if (typed) {
                    TypeInto(sheet, TaskNameForm::kName, QStringLiteral("Nightly"));
                    testsupport::Answers().ExpectMessageBox(
                        QStringLiteral(
                            "Do you want to cancel the new task?\n\nWhat you have entered will be lost."),
                        platform::ui::IDYES, platform::ui::MessageIcon::Question);
                }
                QTest::keyClick(&sheet, Qt::Key_Escape);
                EXPECT_FALSE(sheet.isVisible());
            });
        EXPECT_EQ(RunNewTaskWizard(nullptr, TaskType::ExecuteScript, task), IDCANCEL);
        // Nothing is left in the queue, so in the typed case the cancel question really was asked.
        EXPECT_TRUE(testsupport::Answers().Pending().isEmpty());
    }
}

TEST_F(TaskSheetTest, FinishReturnsTheFinishedTaskStampedAsNew) {
    SetTaskNames({"Older"});
    // Another task already uses the file names the new task would get.
    CTaskItem other = g_TaskServer.GetTaskCopy(0);
    other.SetLogListFile("Sales_20240305070809.log.list");
    g_TaskServer.UpdateTask(0, other);
    // The clock override fixes the stamp that Finish writes into the create time and into both
    // file names.
    const platform::Clock::Override clock([] { return platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9); });

    CTaskItem task;
    task.SetTaskType(TaskType::ExecuteScript);
    task.SetTaskStatus(TaskStatus::Waiting);
    GiveTaskPageData(task);
    testsupport::Answers().ExpectDialog(QStringLiteral("CTaskWizardSheet"), IDCANCEL, [](QDialog& dialog) {
        auto& sheet = static_cast<CTaskWizardSheet&>(dialog);
        Click(sheet, kNext);
        TypeInto(sheet, TaskNameForm::kName, QStringLiteral("Sales"));
        // From the name page, four Nexts pass the server, script and autorun pages and reach the
        // summary. No collect question comes up, because type 5 sets collect to 0.
        for (int i = 0; i < 4; ++i)
            Click(sheet, kNext);
        Click(sheet, kFinish);
    });
    EXPECT_EQ(RunNewTaskWizard(nullptr, TaskType::ExecuteScript, task), ID_WIZFINISH);
    EXPECT_EQ(task.GetTaskName(), "Sales");
    // Finish in New mode replaces the Waiting status with Stopped.
    EXPECT_EQ(task.GetTaskStatus(), TaskStatus::Stopped);
    const STaskTime created = task.GetCreateTime();
    EXPECT_EQ((std::vector<int>{created.YEAR, created.MONTH, created.DAY, created.HOUR, created.MINUTE,
                                created.SECOND, created.DAY_OF_WEEK}),
              (std::vector<int>{2024, 3, 5, 7, 8, 9, 3}));
    // The name already in use gets "_2" appended, and the history file carries the same stem.
    EXPECT_EQ(task.GetLogListFile(), "Sales_20240305070809_2.log.list");
    EXPECT_EQ(task.GetBackupHistoryFile(), "Sales_20240305070809_2.his");
}

TEST_F(TaskSheetTest, FinishOutsideTheNewTaskModeStampsNothing) {
    auto sheet = NewWizard(5);
    // Switching the draft to Edit mode after construction is enough to turn off the New-mode
    // stamping at Finish.
    sheet->Draft().m_nMode = SheetMode::Edit;
    sheet->Draft().m_taskItem.SetTaskStatus(TaskStatus::Waiting);
    sheet->Draft().m_taskItem.SetLogListFile("kept.log.list");
    sheet->show();
    // The test jumps straight to the summary page, since Finish is offered there.
    sheet->SetActivePage(sheet->GetPageCount() - 1);
    Click(*sheet, kFinish);
    EXPECT_EQ(sheet->result(), ID_WIZFINISH);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetTaskStatus(), TaskStatus::Waiting);
    // The create time is left unset, so its year is still 0.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetCreateTime().YEAR, 0);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetLogListFile(), "kept.log.list");
    EXPECT_TRUE(sheet->Draft().m_taskItem.GetBackupHistoryFile().empty());
}

TEST_F(TaskSheetTest, TheSummaryPageShowsTheTaskAsTheEarlierPagesLeftIt) {
    auto sheet = NewWizard(5);
    // One statement and a server given only by name. The summary reports "1 statement(s)" and
    // shows the server with port 3306.
    sheet->Draft().m_taskItem.SetSQLScript({1, {"DELETE FROM log;"}});
    SMySQLServer local;
    local.SERVER = "localhost";
    sheet->Draft().m_taskItem.SetSourceMySQLServer(local);
    sheet->show();
    Click(*sheet, kNext);
    TypeInto(*sheet, TaskNameForm::kName, QStringLiteral("Cleanup"));
    // Four Nexts from the name page reach the summary, as in the Finish test above.
    for (int i = 0; i < 4; ++i)
        Click(*sheet, kNext);
    auto* summary = FindControl<QPlainTextEdit>(sheet->GetActivePage(), CTaskDetailsPage::kSummary);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->isReadOnly());
    EXPECT_EQ(summary->toPlainText(),
              QStringLiteral("Task name:\n    Cleanup\n\nTask type:\n    Execute SQL script\n\n"
                             "MySQL server:\n    localhost:3306\n\nSQL script:\n    1 statement(s)\n\n"
                             "Task scheduler:\n    Manual\n"));
}

TEST_F(TaskSheetTest, HelpShowsTheTopicOfTheTaskType) {
    testsupport::FakeHelpViewer help;
    // For each type, Help is pressed on the welcome page and again on the next page. Both record
    // the same topic, so the topic depends only on the type.
    for (int type : {4, 8}) {
        auto sheet = NewWizard(type);
        sheet->SetHelpViewer(&help);
        sheet->show();
        Click(*sheet, kHelp);
        Click(*sheet, kNext);
        Click(*sheet, kHelp);
    }
    EXPECT_EQ(help.topics, (QStringList{"taskwizard/tasktype4.html", "taskwizard/tasktype4.html",
                                        "taskwizard/tasktype8.html", "taskwizard/tasktype8.html"}));
}

} // namespace
