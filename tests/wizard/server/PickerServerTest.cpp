// The sheets' server loaders on the test server, and a backup task made through the wizard with
// a partial choice and then run: its dump holds exactly the chosen tables.

#include "support/ui/wizard/PickerTestSupport.h"

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/TaskFileLists.h"
#include "mysql/ListTablesAndViews.h"
#include "mysql/ServerConnection.h"
#include "platform/ui/ControlId.h"
#include "support/LoopbackRelay.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "wizard/backup/CBackupFilePageBase.h"
#include "wizard/backup/CBackupSettingsDlg.h"
#include "wizard/pickers/CDatabasePickerPage.h"
#include "wizard/pickers/LoadServerLists.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>

using namespace pickertest;
using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::MessageIcon;
using testsupport::Answers;

namespace {

class PickerServerTest : public TaskSheetTest {
protected:
    // Reads a database's tables and views straight through ListTablesAndViews on a connection of
    // its own: the reference that each loader's result is compared against.
    std::vector<STableInfo> TablesOf(const std::string& database) {
        auto connection = testsupport::ConnectTo(m_server);
        connection->SelectDb(database);
        std::vector<STableInfo> tables;
        ListTablesAndViews(*connection, connection->ServerVersion(), database, tables);
        return tables;
    }
    // One string per table, with the type and the selected value written side by side without a
    // separator. A table orders in awkward with type 1 and selected 0 gives "awkward.orders:10".
    std::vector<std::string> Names(const std::vector<STableInfo>& tables) {
        std::vector<std::string> names;
        for (const STableInfo& t : tables)
            names.push_back(t.DATABASE + "." + t.TABLE_NAME + ":" + std::to_string(t.TABLE_TYPE) +
                            std::to_string(t.SELECTED));
        return names;
    }

    testsupport::TestServer m_server{testsupport::kBrowsedServer};
};

TEST_F(PickerServerTest, TheLoadersListEveryDatabaseWithItsTablesAndViewsUnchosenAndReplaceEarlierLists) {
    auto sheet = NewWizard(m_server, 1);
    const SMySQLServer record = testsupport::ServerRecordFor(m_server);
    // The check below makes sure awkward holds at least one view, so the comparisons cover views
    // as well as tables.
    const std::vector<STableInfo> awkward = TablesOf("awkward");
    ASSERT_TRUE(std::any_of(awkward.begin(), awkward.end(),
                            [](const STableInfo& t) { return t.TABLE_TYPE == TableType::View; }));

    // The second round loads into a draft that is already full. An appended list would then hold
    // duplicates, and the Names comparisons would fail.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(LoadDatabaseTree(sheet->Draft(), record, sheet.get()));
        const auto found =
            std::find_if(sheet->Draft().m_arrDatabases.begin(), sheet->Draft().m_arrDatabases.end(),
                         [](const SDatabaseInfo& d) { return d.DATABASE == "awkward"; });
        ASSERT_NE(found, sheet->Draft().m_arrDatabases.end());
        // A freshly loaded database is not chosen, and its tables compare equal to the reference,
        // including their selected value.
        EXPECT_EQ(found->SELECTED, Selected::NotChosen);
        EXPECT_EQ(Names(found->TABLES), Names(awkward));
        // The server's own databases are listed too.
        EXPECT_TRUE(std::any_of(sheet->Draft().m_arrDatabases.begin(), sheet->Draft().m_arrDatabases.end(),
                                [](const SDatabaseInfo& d) { return d.DATABASE == "information_schema"; }));

        // The flat list of tables and the list of database names are filled together.
        ASSERT_TRUE(LoadTableList(sheet->Draft(), record, sheet.get()));
        // Other tests make and drop databases on this server meanwhile: only ours are sure to stay.
        EXPECT_NE(std::find(sheet->Draft().m_arrDatabaseNames.begin(),
                            sheet->Draft().m_arrDatabaseNames.end(), "awkward"),
                  sheet->Draft().m_arrDatabaseNames.end());
        // Database after database, each table carrying its own database's name.
        std::size_t position = 0;
        std::vector<STableInfo> ofAwkward;
        // position only moves forward. The tables must therefore come grouped by database, in the
        // order of m_arrDatabaseNames. A table whose database is missing, or comes earlier in that
        // list, runs position off the end.
        for (const STableInfo& table : sheet->Draft().m_arrTables) {
            while (position < sheet->Draft().m_arrDatabaseNames.size() &&
                   sheet->Draft().m_arrDatabaseNames[position] != table.DATABASE)
                ++position;
            ASSERT_LT(position, sheet->Draft().m_arrDatabaseNames.size())
                << table.DATABASE << "." << table.TABLE_NAME;
            if (table.DATABASE == "awkward")
                ofAwkward.push_back(table);
        }
        EXPECT_EQ(Names(ofAwkward), Names(awkward));

        SMySQLServer one = record;
        one.DATABASE = "awkward";
        // Loading a single database replaces m_arrTables with that database's tables alone.
        ASSERT_TRUE(LoadDatabaseTables(sheet->Draft(), one, sheet.get()));
        EXPECT_EQ(Names(sheet->Draft().m_arrTables), Names(awkward));
    }
    // The loaders also store the server version, checked here only against a lower bound.
    EXPECT_GE(sheet->Draft().m_nServerVersion, 100000u);
}

TEST_F(PickerServerTest, NamesOutsideTheServersCharacterSetAreListedAsTheyAre) {
    // The server's own character set cannot carry these names: they are listed as they are.
    testsupport::ScratchDatabase odd(m_server, "名前 é");
    // Inside backticks a doubled backtick stands for one, so the third table is named a`b c, as
    // the expected list shows.
    for (const char* table : {"订单", "café", "a``b c"})
        m_server.Exec("CREATE TABLE `" + odd.Name() + "`.`" + table + "` (id INT)");
    // Listed in byte order, which is the order that sorted yields.
    const std::vector<std::string> expected{odd.Name() + ".a`b c:10", odd.Name() + ".café:10",
                                            odd.Name() + ".订单:10"};
    // sorted takes its argument by value and returns a sorted copy, so each result can be compared
    // with the expected list.
    auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
    auto sheet = NewWizard(m_server, 1);
    SMySQLServer record = testsupport::ServerRecordFor(m_server);

    ASSERT_TRUE(LoadDatabaseTree(sheet->Draft(), record, sheet.get()));
    const auto found =
        std::find_if(sheet->Draft().m_arrDatabases.begin(), sheet->Draft().m_arrDatabases.end(),
                     [&](const SDatabaseInfo& d) { return d.DATABASE == odd.Name(); });
    ASSERT_NE(found, sheet->Draft().m_arrDatabases.end());
    EXPECT_EQ(sorted(Names(found->TABLES)), expected);

    ASSERT_TRUE(LoadTableList(sheet->Draft(), record, sheet.get()));
    std::vector<STableInfo> ofOdd;
    std::copy_if(sheet->Draft().m_arrTables.begin(), sheet->Draft().m_arrTables.end(),
                 std::back_inserter(ofOdd), [&](const STableInfo& t) { return t.DATABASE == odd.Name(); });
    EXPECT_EQ(sorted(Names(ofOdd)), expected);

    record.DATABASE = odd.Name();
    ASSERT_TRUE(LoadDatabaseTables(sheet->Draft(), record, sheet.get()));
    EXPECT_EQ(sorted(Names(sheet->Draft().m_arrTables)), expected);
}

// Through a relay that delays every packet, as a network does: the tree costs a few commands per
// database however many tables each holds, and the window's event loop turns while it loads. The
// kinds are the ones SHOW CREATE TABLE names: sequences, tables with a row history and the
// server's own tables are tables.
TEST_F(PickerServerTest, ListingCostsAFewCommandsPerDatabaseAndKeepsTheWindowAlive) {
    testsupport::ScratchDatabase many(m_server, "many");
    const std::string q = testsupport::QuoteName(many.Name()) + ".";
    // Sixty tables, then a view, a sequence and a versioned table: 63 entries in all.
    for (int table = 0; table < 60; ++table)
        m_server.Exec("CREATE TABLE " + q + "`t" + std::to_string(table) + "` (a INT)");
    m_server.Exec("CREATE VIEW " + q + "`v` AS SELECT a FROM " + q + "`t0`");
    m_server.Exec("CREATE SEQUENCE " + q + "`s`");
    m_server.Exec("CREATE TABLE " + q + "`h` (a INT) WITH SYSTEM VERSIONING");

    // The relay forwards to the server and counts the commands that pass through it. A 3 ms delay
    // per packet makes each extra round trip cost time.
    testsupport::LoopbackRelay relay(m_server.Info().port);
    relay.SetDelay(std::chrono::milliseconds(3));
    SMySQLServer record = testsupport::ServerRecordFor(m_server);
    record.PORT = relay.Port();
    auto sheet = NewWizard(m_server, 1);
    int ticks = 0;
    // The timer can only fire if the event loop turns while the tree loads. A tick count above
    // zero shows that it did.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    ASSERT_TRUE(LoadDatabaseTree(sheet->Draft(), record, sheet.get()));
    timer.stop();

    EXPECT_GT(ticks, 0);
    std::size_t tables = 0;
    for (const SDatabaseInfo& database : sheet->Draft().m_arrDatabases)
        tables += database.TABLES.size();
    const std::size_t databases = sheet->Draft().m_arrDatabases.size();
    // The bound grows with the number of databases, not of tables. The table count is printed on
    // failure.
    EXPECT_LE(static_cast<std::size_t>(relay.Commands()), 10 + 2 * databases) << tables << " tables";

    const auto found =
        std::find_if(sheet->Draft().m_arrDatabases.begin(), sheet->Draft().m_arrDatabases.end(),
                     [&](const SDatabaseInfo& d) { return d.DATABASE == many.Name(); });
    ASSERT_NE(found, sheet->Draft().m_arrDatabases.end());
    std::map<std::string, int> kinds;
    for (const STableInfo& table : found->TABLES)
        kinds[table.TABLE_NAME] = table.TABLE_TYPE;
    // All 63 entries of many are listed, under distinct names.
    EXPECT_EQ(kinds.size(), 63u);
    // The sequence and the versioned table must get the same kind as an ordinary table; the view
    // gets another.
    EXPECT_EQ(kinds["t59"], 1);
    EXPECT_EQ(kinds["v"], 2);
    EXPECT_EQ(kinds["s"], 1);
    EXPECT_EQ(kinds["h"], 1);
    // Every table of the server's own two databases must have a known kind.
    for (const SDatabaseInfo& database : sheet->Draft().m_arrDatabases) {
        if (database.DATABASE != "information_schema" && database.DATABASE != "mysql")
            continue;
        for (const STableInfo& table : database.TABLES)
            EXPECT_NE(table.TABLE_TYPE, TableType::Unknown) << database.DATABASE << "." << table.TABLE_NAME;
    }
}

// A page's connection puts the names' character set into force once: each loader sends one SET
// NAMES, whatever the server's own character set rule.
TEST_F(PickerServerTest, EveryLoaderSetsTheNamesOnce) {
    // A relay without delay, used only to read the statements the loaders send.
    testsupport::LoopbackRelay relay(m_server.Info().port);
    SMySQLServer record = testsupport::ServerRecordFor(m_server);
    record.PORT = relay.Port();
    record.DATABASE = "awkward";
    auto sheet = NewWizard(m_server, 1);
    // Counts the SET NAMES statements sent so far; each loader is judged by the rise in that
    // count.
    const auto setNames = [&relay] {
        const std::vector<std::string> sent = relay.Statements();
        return std::count_if(sent.begin(), sent.end(),
                             [](const std::string& statement) { return statement.starts_with("SET NAMES"); });
    };
    using Loader = bool (*)(TaskDraft&, const SMySQLServer&, QWidget*);
    const std::pair<const char*, Loader> loaders[] = {
        {"tree", &LoadDatabaseTree}, {"table list", &LoadTableList}, {"one database", &LoadDatabaseTables}};
    for (const auto& [name, load] : loaders) {
        const auto before = setNames();
        ASSERT_TRUE(load(sheet->Draft(), record, sheet.get())) << name;
        EXPECT_EQ(setNames() - before, 1) << name;
    }
}

// Back to the server page (or the source database page) and Next again with the same fields
// sends nothing to the server: the lists, and the choice on the page after, stay.
TEST_F(PickerServerTest, BackThenNextWithTheSameFieldsSendsNothing) {
    // One relay serves all three task types, and it is the only route to the server, because each
    // record is pointed at it before the picker loads.
    testsupport::LoopbackRelay relay(m_server.Info().port);
    for (int type : {1, 4, 3}) {
        SCOPED_TRACE(type);
        auto sheet = NewWizard(m_server, type, "awkward");
        // The port is redirected before GoToPicker, so every load on the way to the picker passes
        // through the relay.
        SMySQLServer record = sheet->Draft().m_taskItem.GetSourceMySQLServer();
        record.PORT = relay.Port();
        sheet->Draft().m_taskItem.SetSourceMySQLServer(record);
        GoToPicker(*sheet);
        const QString picker = PageName(*sheet->GetActivePage());
        const int sent = relay.Commands();
        // Commands above zero show that the first way to the picker really went through the relay.
        ASSERT_GT(sent, 0);
        Click(*sheet, kBack);
        Click(*sheet, kNext);
        EXPECT_EQ(PageName(*sheet->GetActivePage()), picker);
        // An unchanged count means Back and Next reused the lists without sending anything.
        EXPECT_EQ(relay.Commands(), sent);
    }
}

TEST_F(PickerServerTest, AFailedConnectionEmptiesTheListsAndKeepsTheServerVersion) {
    auto sheet = NewWizard(m_server, 1);
    SMySQLServer record = testsupport::ServerRecordFor(m_server);
    // A successful load first fills the lists and records the server version that must survive the
    // failures below.
    ASSERT_TRUE(LoadTableList(sheet->Draft(), record, sheet.get()));
    const std::uint32_t version = sheet->Draft().m_nServerVersion;
    record.PASSWORD += "-wrong";
    // A separate attempt with the same wrong record supplies the error number and text. The
    // expected report therefore matches whatever the server answers.
    CMySQLConnection attempt;
    ASSERT_EQ(ConnectServer(attempt, record), nullptr);
    const QString report = QStringLiteral("Failed to connect to the MySQL server!\n\nError NO. %1\n%2")
                               .arg(attempt.Errno())
                               .arg(QString::fromStdString(attempt.Error()));
    // Each of the three loaders gets its own queued failure report and must return 0.
    for (int loader = 0; loader < 3; ++loader) {
        wizardtest::ExpectConnectionFailure(report);
        const int result = loader == 0   ? LoadDatabaseTree(sheet->Draft(), record, sheet.get())
                           : loader == 1 ? LoadTableList(sheet->Draft(), record, sheet.get())
                                         : LoadDatabaseTables(sheet->Draft(), record, sheet.get());
        EXPECT_EQ(result, 0) << loader;
    }
    EXPECT_TRUE(sheet->Draft().m_arrDatabases.empty());
    EXPECT_TRUE(sheet->Draft().m_arrDatabaseNames.empty());
    EXPECT_TRUE(sheet->Draft().m_arrTables.empty());
    // The lists are emptied, but the version from the earlier load stays.
    EXPECT_EQ(sheet->Draft().m_nServerVersion, version);
}

TEST_F(PickerServerTest, ABackupTaskMadeInTheWizardDumpsExactlyTheChosenTables) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TempFolder out;
    auto sheet = NewWizard(m_server, 1);
    GoToPicker(*sheet);
    CMutiTreeCtrl* tree = TreeOf(*sheet);
    // Two tables of awkward whose names need quoting in SQL: a reserved word and a name holding a
    // backtick.
    ClickBox(*tree, Node(*tree, "awkward", "select (Table)"));
    ClickBox(*tree, Node(*tree, "awkward", "a`b (Table)"));
    // The dump goes into a scratch database, so without CREATE DATABASE.
    Answers().ExpectDialog(QStringLiteral("CBackupSettingsDlg"), IDCANCEL, [](QDialog& dialog) {
        auto* box = FindControl<QCheckBox>(&dialog, CBackupSettingsDlg::kAddCreateDatabase);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, CBackupSettingsDlg::kOk), Qt::LeftButton);
    });
    ClickControl(*sheet, CDatabasePickerPage::kAdvancedSettings);
    Click(*sheet, kNext);
    ASSERT_EQ(PageName(*sheet->GetActivePage()), "CBackupFilePage");
    // The dumps go to a folder of the test's own.
    TypeInto(*sheet, CBackupFilePageBase::kFolder, QString::fromStdString(out.Folder()));
    // Next is clicked until it is hidden on the last page. The cap of ten stops the loop if it
    // never hides.
    for (int page = 0; page < 10 && FindControl<QWidget>(sheet.get(), kNext)->isVisible(); ++page)
        Click(*sheet, kNext);
    Click(*sheet, kFinish);
    ASSERT_EQ(sheet->result(), platform::ui::ID_WIZFINISH);

    CTaskServer server{AllTaskRoutines()};
    CTaskItem task = sheet->Draft().m_taskItem;
    const std::int32_t index = server.AddTask(task);
    // Marks the task to run now and starts its thread. The wait ends once the thread is gone, with
    // a limit of 120 seconds.
    server.GetTask(index)->SetRunNow(1);
    server.StartTaskThread(index);
    ASSERT_TRUE(
        testsupport::WaitUntil([&] { return !server.HasTaskThread(index); }, std::chrono::seconds(120)));
    const SBackupHistory history = ReadTaskBackupHistory(*server.GetTask(index));
    ASSERT_EQ(history.ARRAY_BACKUP_HISTORY.size(), 1u);
    const std::vector<std::string> files = history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES;
    ASSERT_FALSE(files.empty());

    testsupport::ScratchDatabase copy(m_server, "picked");
    // Each dump file is loaded into a fresh database with the client, which must exit with 0.
    for (const std::string& file : files)
        ASSERT_EQ(m_server.RunClientOnFile(file, copy.Name()), 0) << file;
    std::vector<std::string> tables;
    // SHOW FULL TABLES gives the name and the kind of each table, joined here as "name kind".
    for (const testsupport::Row& row :
         m_server.Query("SHOW FULL TABLES FROM " + testsupport::QuoteName(copy.Name())))
        tables.push_back(row.at(0) + " " + row.at(1));
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::string>{"a`b BASE TABLE", "select BASE TABLE"}));
    // Equal checksums show that the copy holds the same rows as the source, not just tables of the
    // same names.
    for (const char* table : {"select", "a`b"})
        EXPECT_EQ(m_server.Query("CHECKSUM TABLE " + testsupport::QuoteName(copy.Name(), table)).at(0).at(1),
                  m_server.Query("CHECKSUM TABLE " + testsupport::QuoteName("awkward", table)).at(0).at(1))
            << table;
}

} // namespace
