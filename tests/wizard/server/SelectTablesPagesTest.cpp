// The export table pages driven as a user drives them: the database combo box, Display, Refresh
// against the test server, the moves between the two lists and double-clicks, and what Next,
// leaving the tab and the view tab store and show.

#include "support/ui/wizard/WizardTestSupport.h"

#include "mysql/ServerConnection.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"
#include "wizard/pickers/SelectTablesPanel.h"
#include "wizard/sheets/CTaskPropertySheet.h"
#include "wizard/sheets/CTaskWizardSheet.h"
#include "wizard/sheets/TaskDraftRules.h"
#include "wizard/sheets/WizardPageIds.h"
#include "wizard/widgets/WizardBitmaps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;

namespace {

// The text the Refresh button asks before it reads the server; the tests answer IDNO to keep the
// lists as they are and IDYES to read every database again.
const QString kRefreshQuestion =
    QStringLiteral("Do you want to refresh the databases and tables on the source MySQL server now?");

// The tests expect a table built with type 2 to be listed with " (View)" after its name, and one
// with the default type 1 to be listed by name alone.
STableInfo T(const std::string& database, const char* name, std::uint8_t type = 1) {
    return {0, type, database, name};
}

// Every helper finds its control on whichever page is active when it is called, so a helper used
// while another page is shown finds nothing. m_sheet owns the sheet; m_wizard is a non-owning
// pointer that only OpenWizard sets.
class SelectTablesTest : public TaskSheetTest {
protected:
    platform::ui::PropertyPage* Page() const { return m_sheet->GetActivePage(); }
    QComboBox* Combo() const { return FindControl<QComboBox>(Page(), SelectTablesPanel::kDatabase); }
    QListWidget* Source() const { return FindControl<QListWidget>(Page(), SelectTablesPanel::kSourceList); }
    QListWidget* Export() const { return FindControl<QListWidget>(Page(), SelectTablesPanel::kExportList); }
    // Returns the item texts in list order; an empty list gives an empty QStringList.
    static QStringList Rows(const QListWidget* list) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    // The asserts make a missing or disabled button fail the test rather than letting the click do
    // nothing; a failed ASSERT returns only from Press, and the id is added to the message to say
    // which button it was.
    void Press(int id) {
        auto* button = FindControl<QPushButton>(Page(), id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Clicks the first row and Ctrl-clicks the others.
    static void Select(QListWidget* list, std::initializer_list<int> rows) {
        // Clearing first keeps an earlier selection from joining the rows Ctrl-clicked here.
        list->clearSelection();
        bool first = true;
        for (int row : rows) {
            // Clicks land on the viewport at the centre of the row's rectangle, as a real click
            // would.
            const QRect rect = list->visualItemRect(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                              rect.center());
            first = false;
        }
    }
    // A plain click before the double-click makes the row current first, as the first press of a
    // real double-click does.
    static void DoubleClick(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Select all and Delete empty the edit before typing, so an empty name just clears it. Typing
    // does not change the combo box's current index: after typing b and pressing Display, the
    // index is still 0.
    void TypeDatabase(const QString& name) {
        QLineEdit* edit = Combo()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
    }
    // Builds an export wizard whose draft already holds databases a and b and five tables, t2
    // being a view. The stale export entry lets the first test check that opening the page drops
    // it.
    void OpenWizard(const SMySQLServer& server) {
        CTaskItem task;
        task.SetTaskType(TaskType::ExportTables);
        task.SetSourceMySQLServer(server);
        auto wizard = NewTypeWizard(task);
        wizard->Draft().m_arrDatabaseNames = {"a", "b"};
        wizard->Draft().m_arrTables = {T("a", "t1"), T("b", "u1"), T("a", "t2", 2), T("b", "u2"),
                                       T("a", "t3")};
        wizard->Draft().m_arrExportTables = {T("old", "stale")};
        NoteListsLoaded(wizard->Draft(), server, ""); // the source server page has just loaded the lists
        wizard->show();
        // m_wizard is taken before the move, because wizard is null once it has been moved into
        // m_sheet.
        m_wizard = wizard.get();
        m_sheet = std::move(wizard);
        // Opens the select-tables page directly, skipping the pages before it.
        m_sheet->SetActivePage(m_sheet->FindPageIndex(page_id::kSelectTables));
    }
    // Opens the edit or view sheet of a stored export task. SUM_TABLES is set to match the stored
    // list. The default list holds one table and one view of shop. Tab 2 is the tables tab.
    void OpenSheet(std::uint8_t mode, const SMySQLServer& server,
                   std::vector<STableInfo> tables = {T("shop", "orders"), T("shop", "open_orders", 2)}) {
        auto sheet = std::make_unique<CTaskPropertySheet>(QStringLiteral("Edit Task"), nullptr, 0);
        sheet->Draft().m_nMode = mode;
        sheet->Draft().m_nTaskType = TaskType::ExportTables;
        sheet->Draft().m_taskItem.SetTaskType(TaskType::ExportTables);
        sheet->Draft().m_taskItem.SetTaskName("Orders export");
        GiveTaskPageData(sheet->Draft().m_taskItem);
        SExportTables stored;
        stored.SUM_TABLES = static_cast<std::int32_t>(tables.size());
        stored.ARRAY_EXPORT_TABLES = std::move(tables);
        sheet->Draft().m_taskItem.SetExportTables(stored);
        sheet->Draft().m_taskItem.SetSourceMySQLServer(server);
        sheet->AddPagesForType(TaskType::ExportTables);
        sheet->show();
        m_sheet = std::move(sheet);
        ClickTab(*m_sheet, 2);
    }

    std::unique_ptr<CTaskSheet> m_sheet;
    CTaskWizardSheet* m_wizard = nullptr;
};

TEST_F(SelectTablesTest, TheWizardPageMovesTablesThroughTheDatabaseShown) {
    // An empty server record, so the page works only from the lists put into the draft.
    OpenWizard(SMySQLServer());
    EXPECT_EQ(m_sheet->windowTitle(), QStringLiteral("Task Wizard - Export MySQL tables and views to "
                                                     "CSV/XML/HTML/TEXT files - Step 3 of 6"));
    // The combo box holds the draft's two names, and a is shown first. The source list holds only
    // a's tables, in the draft's order.
    ASSERT_EQ(Combo()->count(), 2);
    EXPECT_EQ(Combo()->currentText(), QStringLiteral("a"));
    EXPECT_EQ(Rows(Source()), (QStringList{"a.t1", "a.t2 (View)", "a.t3"}));
    EXPECT_TRUE(Rows(Export()).isEmpty());
    // The stale draft entry is gone from the draft as well as from the list.
    EXPECT_TRUE(m_sheet->Draft().m_arrExportTables.empty());

    // An expected answer must be queued before the click that shows the box; here Add is pressed
    // with nothing selected.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please choose the source tables."), IDOK,
                                            MessageIcon::Exclamation);
    Press(SelectTablesPanel::kAddSelected);
    // Rows 0 and 2 are a.t1 and a.t3; the view between them stays behind.
    Select(Source(), {0, 2});
    Press(SelectTablesPanel::kAddSelected);
    EXPECT_EQ(Rows(Export()), (QStringList{"a.t1", "a.t3"}));
    EXPECT_EQ(Rows(Source()), (QStringList{"a.t2 (View)"}));

    // Display shows b while the combo box still has a selected: moves go through b.
    TypeDatabase(QStringLiteral("b"));
    Press(SelectTablesPanel::kDisplay);
    EXPECT_EQ(Rows(Source()), (QStringList{"b.u1", "b.u2"}));
    // Display changed the list but not the combo box, which is why the move that follows goes
    // through b, not a.
    EXPECT_EQ(Combo()->currentIndex(), 0);
    // Row 1 of b's list is b.u2.
    Select(Source(), {1});
    Press(SelectTablesPanel::kAddSelected);
    EXPECT_EQ(Rows(Export()), (QStringList{"a.t1", "a.t3", "b.u2"}));
    EXPECT_EQ(Rows(Source()), (QStringList{"b.u1"}));

    // Back to a through the combo box; a double-click moves a row.
    Combo()->setFocus();
    // The index is 0, so Up leaves it there, Down shows b and Up comes back to a. The change of
    // index is what shows a's list again.
    QTest::keyClick(Combo(), Qt::Key_Up);
    QTest::keyClick(Combo(), Qt::Key_Down);
    QTest::keyClick(Combo(), Qt::Key_Up);
    EXPECT_EQ(Rows(Source()), (QStringList{"a.t2 (View)"}));
    // A double-click on a source row moves it to the end of the export list.
    DoubleClick(Source(), 0);
    EXPECT_EQ(Rows(Export()), (QStringList{"a.t1", "a.t3", "b.u2", "a.t2 (View)"}));
    EXPECT_TRUE(Rows(Source()).isEmpty());

    // "<" puts entries back after the others of their database.
    Select(Export(), {0, 2});
    Press(SelectTablesPanel::kRemoveSelected);
    EXPECT_EQ(Rows(Export()), (QStringList{"a.t3", "a.t2 (View)"}));
    EXPECT_EQ(Rows(Source()), (QStringList{"a.t1"}));
    // Row 0 is now a.t3, which comes back after a.t1.
    DoubleClick(Export(), 0);
    EXPECT_EQ(Rows(Source()), (QStringList{"a.t1", "a.t3"}));
    // Add all appends every shown source row in order, after what is already chosen.
    Press(SelectTablesPanel::kAddAll);
    EXPECT_EQ(Rows(Export()), (QStringList{"a.t2 (View)", "a.t1", "a.t3"}));
    EXPECT_TRUE(Rows(Source()).isEmpty());

    // Next stores the export list in its shown order into the task item and moves on to the export
    // file page.
    Click(*m_sheet, kNext);
    EXPECT_EQ(Page()->TemplateId(), page_id::kExportFile);
    const SExportTables stored = m_sheet->Draft().m_taskItem.GetExportTables();
    EXPECT_EQ(stored.SUM_TABLES, 3);
    ASSERT_EQ(stored.ARRAY_EXPORT_TABLES.size(), 3u);
    EXPECT_EQ(stored.ARRAY_EXPORT_TABLES[0], T("a", "t2"));
    // The type is checked on its own, next to the equality check on database and name.
    EXPECT_EQ(stored.ARRAY_EXPORT_TABLES[0].TABLE_TYPE, TableType::View);

    // Coming back keeps the lists; "<<" empties the choice and Next refuses it.
    Click(*m_sheet, kBack);
    EXPECT_EQ(Rows(Export()).size(), 3);
    // Remove all sends the rows back in their export order.
    Press(SelectTablesPanel::kRemoveAll);
    EXPECT_TRUE(Rows(Export()).isEmpty());
    EXPECT_EQ(Rows(Source()), (QStringList{"a.t2 (View)", "a.t1", "a.t3"}));
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please choose the export tables."), IDOK,
                                            MessageIcon::Exclamation);
    // With nothing chosen, Next shows the box and stays on the page.
    Click(*m_sheet, kNext);
    EXPECT_EQ(Page()->TemplateId(), page_id::kSelectTables);
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please choose the export tables."), IDOK,
                                            MessageIcon::Exclamation);
    // Remove with an empty export list gives the same message.
    Press(SelectTablesPanel::kRemoveSelected);

    // Back keeps the sheet's lists: a Next with the same server fields lists nothing again.
    Click(*m_sheet, kBack);
    // After Back, the draft still holds the two names and five tables it was opened with.
    EXPECT_EQ(m_sheet->Draft().m_arrDatabaseNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m_sheet->Draft().m_arrTables.size(), 5u);
}

// Enter in the database box shows the tables of the database typed, as Display does; the page stays.
TEST_F(SelectTablesTest, EnterInTheDatabaseBoxShowsItsTables) {
    OpenWizard(SMySQLServer());
    // Return sent to the combo box and Return sent to its line edit must both act as Display.
    const struct {
        QWidget* target; // where the key lands
        const char* typed;
        QStringList shown;
    } cases[] = {
        {Combo(), "b", {"b.u1", "b.u2"}},
        {Combo()->lineEdit(), "a", {"a.t1", "a.t2 (View)", "a.t3"}},
    };
    // The second case types a after the first showed b, so each case changes what the list shows.
    for (const auto& c : cases) {
        TypeDatabase(QString::fromLatin1(c.typed));
        QTest::keyClick(c.target, Qt::Key_Return);
        // Return must not reach the sheet's default button and go to the next page.
        EXPECT_EQ(Page()->TemplateId(), page_id::kSelectTables);
        EXPECT_EQ(Rows(Source()), c.shown) << c.typed;
    }
}

TEST_F(SelectTablesTest, DisplayAndRefreshReadTheSourceServer) {
    // A real test server with two scratch databases, holding two tables and a view in the first
    // and one table in the second.
    testsupport::TestServer server{testsupport::kBrowsedServer};
    testsupport::ScratchDatabase first(server, "exp_first");
    testsupport::ScratchDatabase second(server, "exp_second");
    server.Exec("CREATE TABLE `" + first.Name() + "`.orders (id INT)");
    server.Exec("CREATE TABLE `" + first.Name() + "`.customers (id INT)");
    server.Exec("CREATE VIEW `" + first.Name() + "`.open_orders AS SELECT id FROM `" + first.Name() +
                "`.orders");
    server.Exec("CREATE TABLE `" + second.Name() + "`.items (id INT)");
    // The draft still holds a and b from OpenWizard, so the scratch databases are not in the combo
    // box yet.
    OpenWizard(testsupport::ServerRecordFor(server));

    // A database not listed yet is read from the server and added to the combo box.
    TypeDatabase(QString::fromStdString(first.Name()));
    Press(SelectTablesPanel::kDisplay);
    // The name read from the server is added after a and b, at index 2.
    EXPECT_EQ(Combo()->count(), 3);
    EXPECT_EQ(Combo()->itemText(2), QString::fromStdString(first.Name()));
    const QString prefix = QString::fromStdString(first.Name()) + QChar(u'.');
    // The rows are expected sorted by name, not in the order the tables were created.
    EXPECT_EQ(Rows(Source()),
              (QStringList{prefix + "customers", prefix + "open_orders (View)", prefix + "orders"}));

    TypeDatabase(QStringLiteral("exp_no_such_database"));
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("Cannot use the database!\n\nThe database does not exist, or you \ndo not have enough "
                       "privileges to use it."),
        IDOK, MessageIcon::Stop);
    Press(SelectTablesPanel::kDisplay);
    // A database that cannot be used shows the Stop box and adds nothing to the combo box.
    EXPECT_EQ(Combo()->count(), 3);
    TypeDatabase(QString());
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please enter the database name."), IDOK,
                                            MessageIcon::Exclamation);
    Press(SelectTablesPanel::kDisplay);

    // Rows 0 and 2 are customers and orders.
    Select(Source(), {0, 2});
    Press(SelectTablesPanel::kAddSelected);
    testsupport::Answers().ExpectMessageBox(kRefreshQuestion, IDNO, MessageIcon::Question);
    Press(SelectTablesPanel::kRefresh);
    // Answering No leaves both chosen tables where they are.
    EXPECT_EQ(Rows(Export()).size(), 2);

    // Refresh reads every database again; of the chosen tables, the one the server still has
    // stays chosen and is not offered again.
    server.Exec("DROP TABLE `" + first.Name() + "`.customers");
    testsupport::Answers().ExpectMessageBox(kRefreshQuestion, IDYES, MessageIcon::Question);
    Press(SelectTablesPanel::kRefresh);
    EXPECT_EQ(Rows(Export()), (QStringList{prefix + "orders"}));
    EXPECT_EQ(m_sheet->Draft().m_arrExportTables, (std::vector<STableInfo>{T(first.Name(), "orders")}));
    TypeDatabase(QString::fromStdString(first.Name()));
    Press(SelectTablesPanel::kDisplay);
    // orders is already chosen and customers no longer exists, so only the view is offered.
    EXPECT_EQ(Rows(Source()), (QStringList{prefix + "open_orders (View)"}));
    const auto& names = m_sheet->Draft().m_arrDatabaseNames;
    EXPECT_NE(std::find(names.begin(), names.end(), second.Name()), names.end());
    // The combo box is rebuilt from the refreshed names, one item for each name.
    EXPECT_EQ(Combo()->count(), static_cast<int>(names.size()));
    TypeDatabase(QString::fromStdString(second.Name()));
    Press(SelectTablesPanel::kDisplay);
    EXPECT_EQ(Rows(Source()), (QStringList{QString::fromStdString(second.Name() + ".items")}));
    Press(SelectTablesPanel::kAddAll);
    Click(*m_sheet, kNext);
    // Next stores the tables in the order they were chosen, across both databases.
    EXPECT_EQ(m_sheet->Draft().m_taskItem.GetExportTables().ARRAY_EXPORT_TABLES,
              (std::vector<STableInfo>{T(first.Name(), "orders"), T(second.Name(), "items")}));
    // The reads also record the server's version in the draft; the test asks only that it be at
    // least 100000.
    EXPECT_GE(m_sheet->Draft().m_nServerVersion, 100000u);
}

TEST_F(SelectTablesTest, AServerThatCannotBeReachedIsReportedAndTheChoiceKept) {
    SMySQLServer dead;
    dead.SERVER = "127.0.0.1";
    dead.PORT = 1;
    // A probe connection makes the same failed connect the page makes, so the expected text
    // carries this platform's own error number and message.
    CMySQLConnection probe;
    ASSERT_EQ(ConnectServer(probe, dead, {10, 10, 10}), nullptr);
    const QString failure = QStringLiteral("Failed to connect to the MySQL server!\n\nError NO. %1\n%2")
                                .arg(probe.Errno())
                                .arg(QString::fromStdString(probe.Error()));
    CloseConnection(probe);

    OpenSheet(SheetMode::Edit, dead);
    // Refresh is answered Yes, and the failed connection is reported.
    testsupport::Answers().ExpectMessageBox(kRefreshQuestion, IDYES, MessageIcon::Question);
    wizardtest::ExpectConnectionFailure(failure);
    Press(SelectTablesPanel::kRefresh);
    // The stored choice survives the failure unchanged.
    EXPECT_EQ(Rows(Export()), (QStringList{"shop.orders", "shop.open_orders (View)"}));
    // Add stays off, because no source list was read; Remove stays on for the stored tables.
    EXPECT_FALSE(FindControl<QPushButton>(Page(), SelectTablesPanel::kAddSelected)->isEnabled());
    EXPECT_TRUE(FindControl<QPushButton>(Page(), SelectTablesPanel::kRemoveSelected)->isEnabled());
    // Leaving the tab still stores both kept tables.
    ClickTab(*m_sheet, 3);
    EXPECT_EQ(m_sheet->Draft().m_taskItem.GetExportTables().SUM_TABLES, 2);

    // Replaces m_sheet, which destroys the edit sheet, with a wizard on the same unreachable
    // server.
    OpenWizard(dead);
    TypeDatabase(QStringLiteral("shop"));
    wizardtest::ExpectConnectionFailure(failure);
    Press(SelectTablesPanel::kDisplay);
    // Displaying a name that is not listed tries the server; when that fails, the combo box and
    // the list of a stay as they were.
    EXPECT_EQ(Combo()->count(), 2);
    EXPECT_EQ(Rows(Source()), (QStringList{"a.t1", "a.t2 (View)", "a.t3"}));
}

TEST_F(SelectTablesTest, TheEditTabRemovesStoredTablesAtOnceAndRefreshKeepsTheOnesStillThere) {
    testsupport::TestServer server{testsupport::kBrowsedServer};
    testsupport::ScratchDatabase db(server, "exp_edit");
    for (const char* table : {"lines", "gone", "other", "spare"})
        server.Exec("CREATE TABLE `" + db.Name() + "`." + table + " (id INT)");
    const QString prefix = QString::fromStdString(db.Name()) + QChar(u'.');
    OpenSheet(SheetMode::Edit, testsupport::ServerRecordFor(server),
              {T(db.Name(), "lines"), T(db.Name(), "gone"), T(db.Name(), "other"), T(db.Name(), "spare")});
    // On the edit tab before a Refresh, the combo box, Add and Add all are off, and Display is on.
    EXPECT_FALSE(Combo()->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(Page(), SelectTablesPanel::kAddSelected)->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(Page(), SelectTablesPanel::kAddAll)->isEnabled());
    EXPECT_TRUE(FindControl<QPushButton>(Page(), SelectTablesPanel::kDisplay)->isEnabled());

    // "<" and a double-click take stored tables out without a Refresh.
    Select(Export(), {2});
    Press(SelectTablesPanel::kRemoveSelected);
    EXPECT_EQ(Rows(Export()), (QStringList{prefix + "lines", prefix + "gone", prefix + "spare"}));
    DoubleClick(Export(), 2);
    EXPECT_EQ(Rows(Export()), (QStringList{prefix + "lines", prefix + "gone"}));
    // Leaving the tab stores the shorter list without any Refresh.
    ClickTab(*m_sheet, 3);
    EXPECT_EQ(m_sheet->Draft().m_taskItem.GetExportTables().ARRAY_EXPORT_TABLES,
              (std::vector<STableInfo>{T(db.Name(), "lines"), T(db.Name(), "gone")}));

    // A Refresh keeps what the server still has and offers the rest.
    ClickTab(*m_sheet, 2);
    // gone is dropped on the server, so the Refresh keeps only lines; other and spare were already
    // removed by hand.
    server.Exec("DROP TABLE `" + db.Name() + "`.gone");
    testsupport::Answers().ExpectMessageBox(kRefreshQuestion, IDYES, MessageIcon::Question);
    Press(SelectTablesPanel::kRefresh);
    EXPECT_EQ(Rows(Export()), (QStringList{prefix + "lines"}));
    // After a successful Refresh, the combo box can be used.
    EXPECT_TRUE(Combo()->isEnabled());
    TypeDatabase(QString::fromStdString(db.Name()));
    Press(SelectTablesPanel::kDisplay);
    EXPECT_EQ(Rows(Source()), (QStringList{prefix + "other", prefix + "spare"}));
    // Double-clicking other leaves the export list holding lines and other.
    DoubleClick(Source(), 0);
    // Remove all empties the export list, so leaving the tab below is refused.
    Press(SelectTablesPanel::kRemoveAll);
    testsupport::Answers().ExpectMessageBox(QStringLiteral("Please choose the export tables."), IDOK,
                                            MessageIcon::Exclamation);
    ClickTab(*m_sheet, 3);
    // The sheet stays on tab 2. spare stayed in the source list, and lines and other came back
    // after it.
    EXPECT_EQ(m_sheet->GetActiveIndex(), 2);
    EXPECT_EQ(Rows(Source()), (QStringList{prefix + "spare", prefix + "lines", prefix + "other"}));
    // Rows 1 and 2 are lines and other.
    Select(Source(), {1, 2});
    Press(SelectTablesPanel::kAddSelected);
    // OK stores the choice and closes the sheet with IDOK.
    Click(*m_sheet, kOk);
    EXPECT_EQ(m_sheet->result(), IDOK);
    EXPECT_EQ(m_sheet->Draft().m_taskItem.GetExportTables().ARRAY_EXPORT_TABLES,
              (std::vector<STableInfo>{T(db.Name(), "lines"), T(db.Name(), "other")}));
}

// View mode uses its own page class: the stored tables are listed, and there is no Refresh
// control.
TEST_F(SelectTablesTest, TheViewTabListsTheStoredTables) {
    OpenSheet(SheetMode::View, SMySQLServer());
    EXPECT_EQ(PageName(*Page()), QStringLiteral("CPageViewSelectTablesDlg"));
    EXPECT_EQ(Rows(Export()), (QStringList{"shop.orders", "shop.open_orders (View)"}));
    EXPECT_EQ(FindControl<QWidget>(Page(), SelectTablesPanel::kRefresh), nullptr);
}

} // namespace
