// The "Databases and Tables" pages of types 1, 2 and 7 on the test server: what the wizard page
// and the edit page store after the user's choices, Back and Next again, a database entered by
// hand, Refresh, the refusals, and the view page.

#include "support/ui/wizard/PickerTestSupport.h"

#include "mysql/ServerConnection.h"
#include "platform/ui/ControlId.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "wizard/pickers/CAddDatabaseDlg.h"
#include "wizard/pickers/CDatabasePickerPage.h"
#include "wizard/pickers/ContentSwitchBoxes.h"
#include "wizard/sheets/TaskDraftRules.h"

#include "dialogs/ServerFieldIds.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <set>

#include <gmock/gmock.h>

using namespace pickertest;
using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;
using testing::ElementsAre;
using testsupport::Answers;

namespace {

// Compared exactly with the information box's text, including the line breaks inside the sentence.
const char* const kEmptyHint =
    "If the list of databases and tables is empty, or \nyou do not have the privilege to SHOW "
    "DATABASES, \nplease click the button \"Enter a database\" to \nenter the source "
    "databases manually.";

// The parameter is the task type handed to NewWizard; the suite below runs these tests for types
// 1, 2 and 7.
class DatabasePickerTest : public TaskSheetTest, public testing::WithParamInterface<int> {
protected:
    testsupport::TestServer m_server{testsupport::kBrowsedServer};
};

// The awkward database's two tables "select" and "a`b" checked.
void ChoosePart(CMutiTreeCtrl& tree) {
    // Ticking only two of awkward's tables leaves the database itself partly ticked.
    ClickBox(tree, Node(tree, "awkward", "select (Table)"));
    ClickBox(tree, Node(tree, "awkward", "a`b (Table)"));
}

// In these tests a check state of 1 is an unticked node, 2 a partly ticked database and 3 a ticked
// node, as the assertions after each click show.
TEST_P(DatabasePickerTest, NextStoresEveryDatabaseWithThePartialChoiceAndBackAndNextKeepIt) {
    auto sheet = NewWizard(m_server, GetParam());
    GoToPicker(*sheet);
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CChooseDatabasesPage");
    CMutiTreeCtrl* tree = TreeOf(*sheet);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(Node(*tree, "awkward"), nullptr);
    ChoosePart(*tree);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "awkward")), 2);

    Click(*sheet, kNext);
    const SBackupDatabases stored = sheet->Draft().m_taskItem.GetBackupDatabases();
    // Every listed database is stored, chosen or not, so the stored count and the array size both
    // match the draft's list.
    EXPECT_EQ(stored.SUM_DATABASES, static_cast<int>(sheet->Draft().m_arrDatabases.size()));
    EXPECT_EQ(stored.ARRAY_DATABASES_INFO.size(), sheet->Draft().m_arrDatabases.size());
    // Chosen is expected to yield the count and then an entry only for awkward, naming just its
    // two ticked tables.
    EXPECT_THAT(Chosen(stored),
                ElementsAre("count " + std::to_string(stored.SUM_DATABASES), "awkward 1 [a`b 2,select 2,]"));

    // Back from the next page and Next again: the checks are kept.
    Click(*sheet, kBack);
    EXPECT_EQ(PageName(*sheet->GetActivePage()), "CChooseDatabasesPage");
    // A table ticked before leaving the page still reads 3 on return, so the tree's ticks survive
    // Next and Back.
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "awkward", "select (Table)")), 3);
    Click(*sheet, kNext);
    EXPECT_EQ(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()), Chosen(stored));

    // Back to the server page keeps the dump options; its Next with the same fields neither asks
    // nor lists again, and the checks stay.
    Click(*sheet, kBack);
    // The dump options are changed in the draft while on the databases page and must survive the
    // Back to the server page.
    SBackupOptions changed = sheet->Draft().m_taskItem.GetBackupOptions();
    changed.LOCK_TABLES = 1;
    sheet->Draft().m_taskItem.SetBackupOptions(changed);
    Click(*sheet, kBack);
    EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().LOCK_TABLES, 1);
    // No message box is queued for this Next, and the databases page comes back with the tick
    // intact.
    Click(*sheet, kNext);
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CChooseDatabasesPage");
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "awkward", "select (Table)")), 3);
    Click(*sheet, kNext);
    EXPECT_EQ(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()), Chosen(stored));

    // A changed field lists everything afresh.
    Click(*sheet, kBack);
    Click(*sheet, kBack);
    // Clicking the compression box changes a server field, so the following Next lists the
    // databases again and awkward and its table come back unticked.
    ClickControl(*sheet, server_field_ids::kCompression);
    CollectingNext(*sheet);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "awkward")), 1);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "awkward", "select (Table)")), 1);
}

TEST_P(DatabasePickerTest, SelectAllChoosesEveryDatabaseButTheServersOwnWhichCanBeTickedByHand) {
    auto sheet = NewWizard(m_server, GetParam());
    GoToPicker(*sheet);
    ClickControl(*sheet, CDatabasePickerPage::kSelectAll);
    CMutiTreeCtrl* tree = TreeOf(*sheet);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(Node(*tree, "mysql"), nullptr);
    // Select All leaves mysql unticked; it is then ticked by hand, so in the stored result it
    // counts as chosen while the three schema databases stay unchosen.
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "mysql")), 1);
    ClickBox(*tree, Node(*tree, "mysql")); // the user's own choice
    Click(*sheet, kNext);
    const SBackupDatabases stored = sheet->Draft().m_taskItem.GetBackupDatabases();
    std::set<std::string> left;
    for (const SDatabaseInfo& db : stored.ARRAY_DATABASES_INFO) {
        // Only these three are treated as the server's own; mysql is not among them because it was
        // ticked by hand above.
        const bool own = db.DATABASE == "information_schema" || db.DATABASE == "performance_schema" ||
                         db.DATABASE == "sys";
        if (own)
            left.insert(db.DATABASE);
        // The database and each of its tables must agree: all NotChosen for the server's own, all
        // Whole otherwise.
        EXPECT_EQ(db.SELECTED, own ? Selected::NotChosen : Selected::Whole) << db.DATABASE;
        for (const STableInfo& table : db.TABLES)
            EXPECT_EQ(table.SELECTED, own ? Selected::NotChosen : Selected::Whole)
                << db.DATABASE << "." << table.TABLE_NAME;
    }
    // Without information_schema in the list the loop would check no own database at all.
    EXPECT_TRUE(left.count("information_schema")) << "the server lists it to every account";
}

// Names the instances Type1, Type2 and Type7 instead of numeric suffixes.
INSTANTIATE_TEST_SUITE_P(Types, DatabasePickerTest, testing::Values(1, 2, 7),
                         [](const auto& test) { return "Type" + std::to_string(test.param); });

class DatabasePickerPageTest : public TaskSheetTest {
protected:
    testsupport::TestServer m_server{testsupport::kBrowsedServer};
};

// Turns both content boxes off, then records back on, to reach each refusal in turn; the stored
// STRUCTURE 0 and RECORDS 1 at the end show that both started ticked.
TEST_F(DatabasePickerPageTest, NextRefusesNoContentAndNoChoiceAndAsksForNewlyCreatedDatabasesOnly) {
    auto sheet = NewWizard(m_server, 1);
    GoToPicker(*sheet);
    ClickControl(*sheet, ContentSwitchBoxes::kStructure);
    ClickControl(*sheet, ContentSwitchBoxes::kRecords);
    Answers().ExpectMessageBox(QStringLiteral("Please choose the table structure or records option."), IDOK,
                               MessageIcon::Exclamation);
    Click(*sheet, kNext);
    ClickControl(*sheet, ContentSwitchBoxes::kRecords);
    Answers().ExpectMessageBox(QStringLiteral("Please choose the source databases or tables."), IDOK,
                               MessageIcon::Exclamation);
    Click(*sheet, kNext);
    EXPECT_EQ(PageName(*sheet->GetActivePage()), "CChooseDatabasesPage");
    // After the no-choice refusal the wizard stays on the page with focus on the tree.
    EXPECT_EQ(sheet->focusWidget(), TreeOf(*sheet));

    ClickControl(*sheet, ContentSwitchBoxes::kNewDatabases);
    const QString question = QStringLiteral("You did not choose any databases.\nDo you want to back up just "
                                            "the newly-created databases on the server?");
    // No keeps the wizard on the page; Yes lets it move on with nothing chosen, storing the
    // newly-created flag and only the database count.
    Answers().ExpectMessageBox(question, IDNO, MessageIcon::Question);
    Click(*sheet, kNext);
    EXPECT_EQ(PageName(*sheet->GetActivePage()), "CChooseDatabasesPage");
    Answers().ExpectMessageBox(question, IDYES, MessageIcon::Question);
    Click(*sheet, kNext);
    EXPECT_NE(PageName(*sheet->GetActivePage()), "CChooseDatabasesPage");
    const SBackupOptions options = sheet->Draft().m_taskItem.GetBackupOptions();
    EXPECT_EQ(options.STRUCTURE, 0);
    EXPECT_EQ(options.RECORDS, 1);
    EXPECT_EQ(options.NEWLY_CREATED_DATABASES, 1);
    EXPECT_THAT(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()),
                ElementsAre("count " + std::to_string(sheet->Draft().m_arrDatabases.size())));
}

TEST_F(DatabasePickerPageTest, ADatabaseEnteredByHandIsListedFromTheServer) {
    auto sheet = NewWizard(m_server, 1);
    sheet->Draft().m_taskItem.SetSourceMySQLServer(testsupport::ServerRecordFor(m_server));
    // Two Nexts move past the first pages with the server record set directly in the draft.
    Click(*sheet, kNext);
    Click(*sheet, kNext);
    // As after a server page whose listing came back empty.
    sheet->Draft().m_arrDatabases.clear();
    NoteListsLoaded(sheet->Draft(), testsupport::ServerRecordFor(m_server), "");
    // The information hint is queued before the page is activated, because activating the empty
    // page shows it.
    Answers().ExpectMessageBox(QString::fromLatin1(kEmptyHint), IDOK, MessageIcon::Information);
    sheet->SetActivePage(sheet->GetPageIndex(&sheet->m_pageChooseDatabases));
    CMutiTreeCtrl* tree = TreeOf(*sheet);
    EXPECT_EQ(tree->topLevelItemCount(), 0);

    // Enters the name; `answer` is the message box that follows, if any.
    auto enter = [&](const QString& name, const QString& answer = {}, MessageIcon icon = MessageIcon::None) {
        // The dialog callback is queued before the button click, and any follow-up message box
        // after it, in the order they open.
        Answers().ExpectDialog(QStringLiteral("CAddDatabaseDlg"), IDOK, [name](QDialog& dialog) {
            QTest::keyClicks(FindControl<QLineEdit>(&dialog, CAddDatabaseDlg::kName), name);
            QTest::mouseClick(FindControl<QAbstractButton>(&dialog, CAddDatabaseDlg::kOk), Qt::LeftButton);
        });
        if (!answer.isEmpty())
            Answers().ExpectMessageBox(answer, IDOK, icon);
        ClickControl(*sheet, CDatabasePickerPage::kEnterDatabase);
    };
    enter(QStringLiteral("awkward"));
    // Entering awkward adds it as the only top-level node, unticked, with one child for each table
    // the page read for it.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* node = Node(*tree, "awkward");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->childCount(), static_cast<int>(sheet->Draft().m_arrDatabases.front().TABLES.size()));
    EXPECT_GE(node->childCount(), 7);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(node), 1);

    // A repeated name and a name the server cannot use are both refused, each with its own icon,
    // and add no node.
    enter(QStringLiteral("awkward"), QStringLiteral("The database name already exists!"),
          MessageIcon::Exclamation);
    enter(QStringLiteral("Awkward_missing"),
          QStringLiteral("Cannot use the database!\n\nThe database does not exist, or you "
                         "\ndo not have enough privileges to use it."),
          MessageIcon::Stop);
    EXPECT_EQ(tree->topLevelItemCount(), 1);

    // The name is taken only by O&K; an empty one is refused there.
    Answers().ExpectDialog(QStringLiteral("CAddDatabaseDlg"), platform::ui::IDCANCEL, [](QDialog& dialog) {
        Answers().ExpectMessageBox(QStringLiteral("Please enter the database name."), IDOK,
                                   MessageIcon::Exclamation);
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, CAddDatabaseDlg::kOk), Qt::LeftButton);
        // The empty name is refused on OK and the dialog stays open; text typed afterwards is
        // dropped by Cancel.
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClicks(FindControl<QLineEdit>(&dialog, CAddDatabaseDlg::kName), QStringLiteral("kept out"));
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, CAddDatabaseDlg::kCancel), Qt::LeftButton);
    });
    ClickControl(*sheet, CDatabasePickerPage::kEnterDatabase);
    EXPECT_EQ(tree->topLevelItemCount(), 1);

    // Ticking the entered database makes it the one stored database, chosen whole.
    ClickBox(*tree, node);
    Click(*sheet, kNext);
    const SBackupDatabases stored = sheet->Draft().m_taskItem.GetBackupDatabases();
    ASSERT_EQ(stored.SUM_DATABASES, 1);
    EXPECT_EQ(stored.ARRAY_DATABASES_INFO[0].SELECTED, Selected::Whole);
}

TEST_F(DatabasePickerPageTest, RefreshKeepsTheTicksOfWhatIsStillThereAndAFailedConnectionEmptiesTheTree) {
    // kept gets three tables and gone one; gone is held in a unique_ptr so it can be removed
    // mid-test.
    testsupport::ScratchDatabase kept(m_server, "kept");
    auto gone = std::make_unique<testsupport::ScratchDatabase>(m_server, "gone");
    for (const char* table : {"t1", "t2", "t3"})
        m_server.Exec("CREATE TABLE " + testsupport::QuoteName(kept.Name(), table) + " (id INT)");
    m_server.Exec("CREATE TABLE " + testsupport::QuoteName(gone->Name(), "g") + " (id INT)");
    const std::string goneName = gone->Name();
    auto sheet = NewWizard(m_server, 2);
    GoToPicker(*sheet);
    CMutiTreeCtrl* tree = TreeOf(*sheet);
    ClickBox(*tree, Node(*tree, kept.Name(), "t1 (Table)"));
    ClickBox(*tree, Node(*tree, kept.Name(), "t2 (Table)"));
    ClickBox(*tree, Node(*tree, goneName));
    ClickBox(*tree, Node(*tree, "awkward", "select (Table)"));
    const QString question =
        QStringLiteral("Do you want to refresh the databases and tables on the source MySQL server now?");
    // Answering No to the refresh question leaves the tree and its ticks as they were.
    Answers().ExpectMessageBox(question, IDNO, MessageIcon::Question);
    ClickControl(*sheet, CDatabasePickerPage::kRefresh);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, kept.Name(), "t2 (Table)")), 3);

    // Meanwhile a ticked table and a ticked database go, and a table comes.
    m_server.Exec("DROP TABLE " + testsupport::QuoteName(kept.Name(), "t2"));
    m_server.Exec("CREATE TABLE " + testsupport::QuoteName(kept.Name(), "t4") + " (id INT)");
    // Resetting the pointer ends the scratch database before the second refresh, which must then
    // leave it out of the tree.
    gone.reset();
    Answers().ExpectMessageBox(question, IDYES, MessageIcon::Question);
    ClickControl(*sheet, CDatabasePickerPage::kRefresh);
    // Replaced, not extended: every database once. (Other tests make and drop databases on this
    // server meanwhile, so the count itself may change.)
    std::set<QString> names;
    // Each top-level name must be new to the set, so a duplicate would show that the refresh
    // appended instead of replacing.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        EXPECT_TRUE(names.insert(tree->topLevelItem(i)->text(0)).second)
            << tree->topLevelItem(i)->text(0).toStdString();
    // Dropped items vanish, surviving ticks stay, new tables start unticked, and kept, now ticked
    // in part, reads 2.
    EXPECT_EQ(Node(*tree, goneName), nullptr);
    EXPECT_EQ(Node(*tree, kept.Name(), "t2 (Table)"), nullptr);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, kept.Name(), "t1 (Table)")), 3);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, kept.Name(), "t3 (Table)")), 1);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, kept.Name(), "t4 (Table)")), 1);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, kept.Name())), 2);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "awkward", "select (Table)")), 3);
    Click(*sheet, kNext);
    // Only these two entries are required, since other tests may add databases to the shared
    // server.
    EXPECT_THAT(
        Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()),
        testing::IsSupersetOf(std::vector<std::string>{"awkward 1 [select 2,]", kept.Name() + " 1 [t1 2,]"}));
    Click(*sheet, kBack);

    // The password is made wrong so the refresh's connection fails.
    SMySQLServer wrong = sheet->Draft().m_taskItem.GetSourceMySQLServer();
    wrong.PASSWORD += "-wrong";
    sheet->Draft().m_taskItem.SetSourceMySQLServer(wrong);
    // The report carries the server's own error for the attempt.
    CMySQLConnection attempt;
    // A direct connection attempt with the same record must fail too; its error text is what the
    // refresh's report is expected to carry after error number 1045.
    ASSERT_EQ(ConnectServer(attempt, wrong), nullptr);
    Answers().ExpectMessageBox(question, IDYES, MessageIcon::Question);
    wizardtest::ExpectConnectionFailure(
        QStringLiteral("Failed to connect to the MySQL server!\n\nError NO. 1045\n") +
        QString::fromStdString(attempt.Error()));
    ClickControl(*sheet, CDatabasePickerPage::kRefresh);
    // A failed refresh leaves the tree and the draft's database list both empty.
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(sheet->Draft().m_arrDatabases.empty());
}

// A database ticked whole before Refresh stays whole and takes the tables Refresh brings in,
// ticked; one ticked in part keeps a new table unticked. On the wizard page and the edit page.
TEST_F(DatabasePickerPageTest, RefreshKeepsADatabaseTickedWholeWholeWithItsNewTables) {
    // Runs the same check once on the wizard page and once on the edit page; the scratch databases
    // are made per pass and go out of scope at its end.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit page" : "wizard page");
        testsupport::ScratchDatabase lat(m_server, "lat");
        testsupport::ScratchDatabase part(m_server, "part");
        m_server.Exec("CREATE TABLE " + testsupport::QuoteName(lat.Name(), "vals") + " (id INT)");
        for (const char* table : {"a", "b"})
            m_server.Exec("CREATE TABLE " + testsupport::QuoteName(part.Name(), table) + " (id INT)");

        std::unique_ptr<CTaskSheet> sheet;
        if (edit) {
            CTaskItem task;
            task.SetTaskType(TaskType::BackupToSqlFiles);
            task.SetTaskName("Stored");
            task.SetSourceMySQLServer(testsupport::ServerRecordFor(m_server));
            // The stored choice mirrors the wizard pass below: lat whole with its one table, part
            // with a ticked and b not.
            SDatabaseInfo whole{
                Selected::Whole, lat.Name(), {{Selected::Whole, TableType::Table, lat.Name(), "vals"}}};
            SDatabaseInfo some{Selected::SomeTables,
                               part.Name(),
                               {{Selected::Whole, TableType::Table, part.Name(), "a"},
                                {Selected::NotChosen, TableType::Table, part.Name(), "b"}}};
            task.BACKUP_DATABASES = {2, {whole, some}};
            sheet = NewSheet(task, SheetMode::Edit);
            ClickTab(*sheet, 2);
        } else {
            auto wizard = NewWizard(m_server, 1);
            GoToPicker(*wizard);
            // The wizard is moved into the common sheet pointer so the rest of the pass treats
            // both kinds alike.
            sheet = std::move(wizard);
            CMutiTreeCtrl* tree = TreeOf(*sheet);
            ClickBox(*tree, Node(*tree, lat.Name()));
            ClickBox(*tree, Node(*tree, part.Name(), "a (Table)"));
        }
        CMutiTreeCtrl* tree = TreeOf(*sheet);
        EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, lat.Name())), 3);

        // One table is added to each database after the ticks are set, then Refresh is answered
        // Yes.
        m_server.Exec("CREATE TABLE " + testsupport::QuoteName(lat.Name(), "newer") + " (id INT)");
        m_server.Exec("CREATE TABLE " + testsupport::QuoteName(part.Name(), "c") + " (id INT)");
        Answers().ExpectMessageBox(
            QStringLiteral("Do you want to refresh the databases and tables on the source MySQL server now?"),
            IDYES, MessageIcon::Question);
        ClickControl(*sheet, CDatabasePickerPage::kRefresh);
        // The whole database stays 3 and its new table comes in ticked; the partly ticked one
        // stays 2 with its new table unticked.
        EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, lat.Name())), 3);
        EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, lat.Name(), "newer (Table)")), 3);
        EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, lat.Name(), "vals (Table)")), 3);
        EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, part.Name())), 2);
        EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, part.Name(), "c (Table)")), 1);

        // The edit sheet stores on OK, the wizard on Next; in the expected entries lat has state 2
        // with both tables and part state 1 with only a.
        Click(*sheet, edit ? kOk : kNext);
        EXPECT_THAT(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()),
                    testing::IsSupersetOf(std::vector<std::string>{lat.Name() + " 2 [newer 2,vals 2,]",
                                                                   part.Name() + " 1 [a 2,]"}));
    }
}

// A stored type-1 task: awkward partly ("select" only), sakila's tables all unchosen although
// the database says 2, and a database not chosen.
CTaskItem StoredTask(int type) {
    // The type comes from the parameter; the choices are set directly in BACKUP_DATABASES with a
    // count of 3 first.
    CTaskItem task;
    task.SetTaskType(static_cast<std::uint8_t>(type));
    task.SetTaskName("Stored");
    SDatabaseInfo awkward{Selected::SomeTables,
                          "awkward",
                          {{Selected::Whole, TableType::Table, "awkward", "select"},
                           {Selected::NotChosen, TableType::Table, "awkward", "kind"}}};
    // shop is stored whole although none of its tables is chosen, so the pages must decide from
    // the tables.
    SDatabaseInfo whole{Selected::Whole,
                        "shop",
                        {{Selected::NotChosen, TableType::Table, "shop", "orders"},
                         {Selected::NotChosen, TableType::View, "shop", "open orders"}}};
    SDatabaseInfo none{
        Selected::NotChosen, "mysql", {{Selected::NotChosen, TableType::Table, "mysql", "user"}}};
    task.BACKUP_DATABASES = {3, {awkward, whole, none}};
    return task;
}

// On the edit page shop shows unticked since its tables decide; ticking mysql's only table adds
// mysql with state 2, and shop drops out of the stored choice.
TEST_F(DatabasePickerPageTest, TheEditPageShowsTheStoredChoiceAndStoresItWhenLeft) {
    auto sheet = NewSheet(StoredTask(1), SheetMode::Edit);
    ClickTab(*sheet, 2);
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CPageChooseDatabasesDlg");
    CMutiTreeCtrl* tree = TreeOf(*sheet);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "awkward")), 2);
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(Node(*tree, "shop")), 1); // its tables decide
    ClickBox(*tree, Node(*tree, "mysql", "user (Table)"));
    Click(*sheet, kOk);
    EXPECT_EQ(sheet->result(), IDOK);
    EXPECT_THAT(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()),
                ElementsAre("count 3", "awkward 1 [select 2,]", "mysql 2 [user 2,]"));
}

TEST_F(DatabasePickerPageTest, TheEditPageAcceptsNewlyCreatedDatabasesWithoutAsking) {
    CTaskItem task = StoredTask(7);
    // Emptied so that nothing is chosen when the edit page opens.
    task.BACKUP_DATABASES = {};
    auto sheet = NewSheet(task, SheetMode::Edit);
    ClickTab(*sheet, 2);
    // Type 7 offers neither newly-created box.
    EXPECT_FALSE(
        FindControl<QCheckBox>(sheet->GetActivePage(), ContentSwitchBoxes::kNewDatabases)->isEnabled());
    // Type 7 refuses an empty choice on OK and keeps the sheet open.
    Answers().ExpectMessageBox(QStringLiteral("Please choose the source databases or tables."), IDOK,
                               MessageIcon::Exclamation);
    Click(*sheet, kOk);
    EXPECT_TRUE(sheet->isVisible());

    // The same empty task as type BackupToSqlFiles accepts the newly-created box on OK with no
    // question queued, and stores the flag.
    task.SetTaskType(TaskType::BackupToSqlFiles);
    auto other = NewSheet(task, SheetMode::Edit);
    ClickTab(*other, 2);
    ClickControl(*other, ContentSwitchBoxes::kNewDatabases);
    Click(*other, kOk);
    EXPECT_EQ(other->result(), IDOK);
    EXPECT_EQ(other->Draft().m_taskItem.GetBackupOptions().NEWLY_CREATED_DATABASES, 1);
}

TEST_F(DatabasePickerPageTest, TheViewPageShowsOnlyTheChosenDatabasesAndTablesWithoutMarks) {
    CTaskItem task = StoredTask(7);
    auto sheet = NewSheet(task, SheetMode::View);
    ClickTab(*sheet, 2);
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CPageViewChooseDatabasesDlg");
    CMutiTreeCtrl* tree = TreeOf(*sheet);
    // Only the chosen databases are listed: awkward with its one chosen table and shop with no
    // children, while mysql is left out.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "awkward");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "select (Table)");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "shop");
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0);
    // State 0 is expected here, the view tree showing no marks.
    EXPECT_EQ(CMutiTreeCtrl::GetCheckState(tree->topLevelItem(0)), 0);
    // Every content box is present but disabled, so the stored content choice can be read but not
    // changed.
    for (int id :
         {ContentSwitchBoxes::kTablespaces, ContentSwitchBoxes::kStructure, ContentSwitchBoxes::kRecords,
          ContentSwitchBoxes::kProcedures, ContentSwitchBoxes::kTriggers, ContentSwitchBoxes::kFunctions,
          ContentSwitchBoxes::kEvents}) {
        auto* box = FindControl<QCheckBox>(sheet->GetActivePage(), id);
        ASSERT_NE(box, nullptr) << id;
        EXPECT_FALSE(box->isEnabled()) << id;
    }
    EXPECT_FALSE(
        FindControl<QCheckBox>(sheet->GetActivePage(), ContentSwitchBoxes::kNewDatabases)->isVisible());
    // nullptr means the view page has no Refresh control at all, not merely a hidden one.
    EXPECT_EQ(FindControl<QWidget>(sheet->GetActivePage(), CDatabasePickerPage::kRefresh), nullptr);
    Click(*sheet, kCancel);
}

} // namespace
