// The "Source Tables" pages of types 3 and 8 on the test server: what the wizard page and the
// edit page store, Back and Next again, the selection buttons, Refresh, a source database that
// changed under the edit page, and the view page.

#include "support/ui/wizard/PickerTestSupport.h"

#include "dialogs/ServerFieldIds.h"
#include "platform/ui/ControlId.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "wizard/pickers/CTablePickerPage.h"
#include "wizard/pickers/ContentSwitchBoxes.h"
#include "wizard/server/SourceDatabaseBox.h"

#include <QCheckBox>
#include <QComboBox>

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

class TablePickerTest : public TaskSheetTest, public testing::WithParamInterface<int> {
protected:
    testsupport::TestServer m_server{testsupport::kBrowsedServer};
};

// The first click on "kind (Table)" selects it and the second clears it again, so kind never
// reaches the stored choice. Only select and the view are stored as chosen, and the database code
// stays 1, the partial choice.
TEST_P(TablePickerTest, NextStoresTheOneDatabaseWithThePartialChoiceAndBackAndNextKeepIt) {
    auto sheet = NewWizard(m_server, GetParam(), "awkward");
    GoToPicker(*sheet);
    // GoToPicker has to end on the table picker of the wizard, or every later step would act on
    // another page.
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CChooseTablesPage");
    QListWidget* list = ListOf(*sheet);
    // The list holds one row per entry of the draft's m_arrTables, so that array is what the page
    // lists from.
    ASSERT_EQ(list->count(), static_cast<int>(sheet->Draft().m_arrTables.size()));
    EXPECT_TRUE(SelectedTexts(*list).isEmpty());
    // The newly-created-tables switch is enabled for type 3 only; for type 8 it is present but
    // greyed.
    EXPECT_EQ(FindControl<QCheckBox>(sheet->GetActivePage(), ContentSwitchBoxes::kNewTables)->isEnabled(),
              GetParam() == 3);
    ClickItems(*list, {"select (Table)", "v of select (View)", "kind (Table)", "kind (Table)"});

    Click(*sheet, kNext);
    const SBackupDatabases stored = sheet->Draft().m_taskItem.GetBackupDatabases();
    // Chosen gives the database count first, then the database with its code and its chosen
    // tables. After the repeated click on kind, only "select" and "v of select" are in the
    // brackets.
    EXPECT_THAT(Chosen(stored), ElementsAre("count 1", "awkward 1 [select 2,v of select 2,]"));
    ASSERT_EQ(stored.ARRAY_DATABASES_INFO.size(), 1u);
    // The stored database carries every listed table; the ones not chosen are kept with their own
    // state rather than dropped.
    EXPECT_EQ(stored.ARRAY_DATABASES_INFO[0].TABLES.size(),
              sheet->Draft().m_arrTables.size()); // unchosen ones too

    Click(*sheet, kBack);
    // Back restores the exact selection that Next stored, so the list is rebuilt from the stored
    // task and not left empty.
    EXPECT_EQ(SelectedTexts(*list), (QStringList{"select (Table)", "v of select (View)"}));
    // Select All makes every table chosen, and the database code then changes from 1 to 2.
    ClickControl(*sheet, CTablePickerPage::kSelectAll);
    Click(*sheet, kNext);
    EXPECT_THAT(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()).at(1),
                testing::StartsWith("awkward 2 ["));

    // Back to the source database page and its Next with the same fields neither asks nor lists
    // again: the selection stays. A changed field lists afresh, nothing selected.
    Click(*sheet, kBack);
    Click(*sheet, kBack);
    // Next from the source database page, with the fields unchanged, lands straight back on the
    // picker, with no question queued.
    Click(*sheet, kNext);
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CChooseTablesPage");
    // Every row is still selected, which shows that the list was neither rebuilt nor cleared by
    // that Next.
    EXPECT_EQ(SelectedTexts(*list).size(), list->count());
    Click(*sheet, kBack);
    // Toggling compression changes one of the source database page's fields, so the Next after it
    // lists the tables afresh and drops the earlier selection.
    ClickControl(*sheet, server_field_ids::kCompression);
    CollectingNext(*sheet);
    EXPECT_TRUE(SelectedTexts(*list).isEmpty());
}

// The suite runs once per type and is named Type3 and Type8.
INSTANTIATE_TEST_SUITE_P(Types, TablePickerTest, testing::Values(3, 8),
                         [](const auto& test) { return "Type" + std::to_string(test.param); });

// Runs the picker tests that apply to type 3 or type 8 alone, against the same browsed server.
class TablePickerPageTest : public TaskSheetTest {
protected:
    testsupport::TestServer m_server{testsupport::kBrowsedServer};
};

TEST_F(TablePickerPageTest, TheSelectionButtonsAndTheRefusals) {
    auto sheet = NewWizard(m_server, 3, "awkward");
    GoToPicker(*sheet);
    QListWidget* list = ListOf(*sheet);
    ClickItems(*list, {"select (Table)", "kind (Table)"});
    // Invert flips each row: the two clicked rows become unselected and every other row becomes
    // selected, so the count drops by exactly 2.
    ClickControl(*sheet, CTablePickerPage::kInvert);
    EXPECT_EQ(SelectedTexts(*list).size(), list->count() - 2);
    EXPECT_FALSE(SelectedTexts(*list).contains("kind (Table)"));
    ClickControl(*sheet, CTablePickerPage::kDeselectAll);
    EXPECT_TRUE(SelectedTexts(*list).isEmpty());

    // With no row selected and the new-tables switch off, Next is refused with an exclamation box.
    // Focus is then handed back to the list.
    Answers().ExpectMessageBox(QStringLiteral("Please choose the source tables."), IDOK,
                               MessageIcon::Exclamation);
    Click(*sheet, kNext);
    EXPECT_EQ(sheet->focusWidget(), list);

    // Turning on the new-tables switch turns the refusal into a question. No keeps the picker
    // open; Yes moves on to the destination page.
    ClickControl(*sheet, ContentSwitchBoxes::kNewTables);
    const QString question = QStringLiteral("You did not choose any tables.\nDo you want to back up just the "
                                            "newly-created tables of the source database?");
    Answers().ExpectMessageBox(question, IDNO, MessageIcon::Question);
    Click(*sheet, kNext);
    EXPECT_EQ(PageName(*sheet->GetActivePage()), "CChooseTablesPage");
    Answers().ExpectMessageBox(question, IDYES, MessageIcon::Question);
    Click(*sheet, kNext);
    EXPECT_EQ(PageName(*sheet->GetActivePage()), "CDestDatabasePage");
    // With Yes, the database is stored as a partial choice whose table list is empty: "awkward 1
    // []".
    EXPECT_THAT(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()),
                ElementsAre("count 1", "awkward 1 []"));

    Click(*sheet, kBack);
    // These two clicks leave neither structure nor records chosen, and Next refuses that
    // combination with its own exclamation box.
    ClickControl(*sheet, ContentSwitchBoxes::kStructure);
    ClickControl(*sheet, ContentSwitchBoxes::kRecords);
    Answers().ExpectMessageBox(QStringLiteral("Please choose the table structure or records option."), IDOK,
                               MessageIcon::Exclamation);
    Click(*sheet, kNext);
}

TEST_F(TablePickerPageTest, RefreshKeepsTheSelectionOfTheTablesStillThereAndAMissingDatabaseIsReported) {
    // A scratch database with three tables, so the test can add and drop tables while the picker
    // is open.
    testsupport::ScratchDatabase db(m_server, "pick");
    for (const char* table : {"t1", "t2", "t3"})
        m_server.Exec("CREATE TABLE " + testsupport::QuoteName(db.Name(), table) + " (id INT)");
    auto sheet = NewWizard(m_server, 8, db.Name());
    GoToPicker(*sheet);
    QListWidget* list = ListOf(*sheet);
    ClickItems(*list, {"t1 (Table)", "t2 (Table)"});
    // The tables change while the page is shown: t2 is dropped and t4 is created.
    m_server.Exec("DROP TABLE " + testsupport::QuoteName(db.Name(), "t2"));
    m_server.Exec("CREATE TABLE " + testsupport::QuoteName(db.Name(), "t4") + " (id INT)");
    const QString question = QStringLiteral("Do you want to refresh the tables on the source database now?");
    Answers().ExpectMessageBox(question, IDYES, MessageIcon::Question);
    // Refresh asks before it reloads. With Yes the list becomes t1, t3 and t4, three rows. t1
    // keeps its selection and t2 is gone, so only t1 stays selected.
    ClickControl(*sheet, CTablePickerPage::kRefresh);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(SelectedTexts(*list), QStringList{"t1 (Table)"});

    // Pointing the draft at a database the server lacks makes the next Refresh fail.
    SMySQLServer missing = sheet->Draft().m_taskItem.GetSourceMySQLServer();
    missing.DATABASE = "awkward_missing";
    sheet->Draft().m_taskItem.SetSourceMySQLServer(missing);
    Answers().ExpectMessageBox(question, IDYES, MessageIcon::Question);
    Answers().ExpectMessageBox(
        QStringLiteral("Failed to use the database!\n\nError NO. 1049\nUnknown database "
                       "'awkward_missing'"),
        IDOK, MessageIcon::Stop);
    // After the same question, the server's "unknown database" error 1049 is shown with a stop
    // icon. The list and m_arrTables are then both emptied rather than kept stale.
    ClickControl(*sheet, CTablePickerPage::kRefresh);
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(sheet->Draft().m_arrTables.empty());
}

// A stored type-3 task on awkward: "select" chosen, "kind" not.
CTaskItem StoredTask(int type, const std::string& source) {
    CTaskItem task;
    task.SetTaskType(static_cast<std::uint8_t>(type));
    task.SetTaskName("Stored");
    SMySQLServer server;
    server.DATABASE = source;
    task.SetSourceMySQLServer(server);
    // The database is stored as SomeTables with "select" Whole and "kind" NotChosen. The edit page
    // turns this into one selected row and one unselected row.
    SDatabaseInfo awkward{Selected::SomeTables,
                          "awkward",
                          {{Selected::Whole, TableType::Table, "awkward", "select"},
                           {Selected::NotChosen, TableType::Table, "awkward", "kind"}}};
    // The leading 1 is the count of databases, which Chosen reports as "count 1".
    task.BACKUP_DATABASES = {1, {awkward}};
    return task;
}

TEST_F(TablePickerPageTest, TheEditPageShowsTheStoredTablesAndStoresTheChoiceWhenLeft) {
    // Tab 2 of the edit sheet is the tables tab, and it shows the stored tables without connecting
    // to list them.
    auto sheet = NewSheet(StoredTask(8, "awkward"), SheetMode::Edit);
    ClickTab(*sheet, 2);
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CPageChooseTablesDlg");
    QListWidget* list = ListOf(*sheet);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(SelectedTexts(*list), QStringList{"select (Table)"});
    // For type 8 the new-tables switch is disabled on the edit page too.
    EXPECT_FALSE(FindControl<QCheckBox>(sheet->GetActivePage(), ContentSwitchBoxes::kNewTables)->isEnabled());
    ClickItems(*list, {"kind (Table)"});
    // OK stores the tab's choice. With kind now also chosen, every table is whole and the database
    // code becomes 2.
    Click(*sheet, kOk);
    EXPECT_EQ(sheet->result(), IDOK);
    EXPECT_THAT(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()),
                ElementsAre("count 1", "awkward 2 [select 2,kind 2,]"));
}

TEST_F(TablePickerPageTest, TablesOfAnEarlierSourceDatabaseAreNeverStoredUnderTheNewOne) {
    // The source database was changed to "other" on its tab; the tables are those of awkward.
    auto sheet = NewSheet(StoredTask(3, "awkward"), SheetMode::Edit);
    // The source database is changed in the draft directly, as its own tab would store it, while
    // the stored tables still belong to awkward.
    SMySQLServer changed = sheet->Draft().m_taskItem.GetSourceMySQLServer();
    changed.DATABASE = "other";
    sheet->Draft().m_taskItem.SetSourceMySQLServer(changed);

    // OK on another tab is refused and the tables tab is shown, with an empty list.
    Answers().ExpectMessageBox(QStringLiteral("Please choose the source tables."), IDOK,
                               MessageIcon::Exclamation);
    // OK pressed on another tab checks the tables tab as well. It refuses, keeps the sheet open
    // and switches to the tables tab. That tab's list is empty because the awkward tables are not
    // shown under "other".
    Click(*sheet, kOk);
    EXPECT_TRUE(sheet->isVisible());
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CPageChooseTablesDlg");
    EXPECT_EQ(ListOf(*sheet)->count(), 0);
    Answers().ExpectMessageBox(QStringLiteral("Please choose the source tables."), IDOK,
                               MessageIcon::Exclamation);
    // A second OK on the now-empty tables tab is refused the same way.
    Click(*sheet, kOk);
    EXPECT_TRUE(sheet->isVisible());

    // Only newly-created tables of the new database: stored under it.
    ClickControl(*sheet, ContentSwitchBoxes::kNewTables);
    // With the new-tables switch on, the empty choice is accepted without any question. It is
    // stored under the new database as "other 2 []".
    Click(*sheet, kOk);
    EXPECT_EQ(sheet->result(), IDOK);
    EXPECT_THAT(Chosen(sheet->Draft().m_taskItem.GetBackupDatabases()), ElementsAre("count 1", "other 2 []"));
}

TEST_F(TablePickerPageTest, ATabOpenedBeforeTheChangeIsEmptiedWhenShownAgain) {
    auto sheet = NewSheet(StoredTask(3, "awkward"), SheetMode::Edit);
    ClickTab(*sheet, 2);
    // While the source database is unchanged, the tab lists both stored tables.
    EXPECT_EQ(ListOf(*sheet)->count(), 2);
    // The user names another source database.
    ClickTab(*sheet, 1);
    // Typing into the source database box on tab 1 is enough for the tables tab to notice the
    // change when it is shown again.
    FindControl<QComboBox>(sheet->GetActivePage(), kSourceDatabaseBoxId)
        ->setEditText(QStringLiteral("other"));
    ClickTab(*sheet, 2);
    // Showing the tab again empties both the list and the draft's m_arrTables.
    EXPECT_EQ(ListOf(*sheet)->count(), 0);
    EXPECT_TRUE(sheet->Draft().m_arrTables.empty());
}

TEST_F(TablePickerPageTest, TheViewPageListsOnlyTheChosenTables) {
    // In view mode, tab 2 is a separate read-only page class.
    auto sheet = NewSheet(StoredTask(8, "awkward"), SheetMode::View);
    ClickTab(*sheet, 2);
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CPageViewChooseTablesDlg");
    QListWidget* list = ListOf(*sheet);
    // The view page lists only the tables stored as chosen, so "kind" is absent and one row
    // remains.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "select (Table)");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_FALSE(FindControl<QCheckBox>(sheet->GetActivePage(), ContentSwitchBoxes::kNewTables)->isVisible());
    EXPECT_FALSE(FindControl<QCheckBox>(sheet->GetActivePage(), ContentSwitchBoxes::kRecords)->isEnabled());
    // The view page never creates the refresh or selection buttons. FindControl returns null for
    // each, and the streamed id names any button that is found.
    for (int id : {CTablePickerPage::kRefresh, CTablePickerPage::kSelectAll, CTablePickerPage::kDeselectAll,
                   CTablePickerPage::kInvert})
        EXPECT_EQ(FindControl<QWidget>(sheet->GetActivePage(), id), nullptr) << id;
}

} // namespace
