// The server pages with a live server: Test connection, the database lists it reads and the
// tables of the typed database.

#include "ServerPagesFixture.h"
#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "dialogs/CConnectServerInfoDlg.h"
#include "dialogs/ServerFields.h"
#include "platform/WaitCursor.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/SourceDatabaseBox.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QComboBox>

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace server_field_ids;
using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;

namespace {

// The pages that talk to the first test server.
class LiveServerPagesTest : public ServerPagesTest {
protected:
    // The one server every test here talks to. Each test builds the server record it types or
    // stores with ServerRecordFor on this object, so the record's host, port, user and password
    // always match it.
    testsupport::TestServer m_server{testsupport::kBrowsedServer};
};

TEST_F(LiveServerPagesTest, TestConnectionReportsTheVersionOrTheFailure) {
    // The sheet opens in edit mode, on the page whose Test connection button is clicked below.
    auto sheet =
        PropertySheetAt(TaskWith(5, testsupport::ServerRecordFor(m_server), {}), SheetMode::Edit, 226);
    // The expected text is built from a separate connection's SELECT VERSION(), so the test
    // follows whatever version the server runs. The answer is queued before the click that raises
    // the box, and the box must carry the information icon.
    testsupport::Answers().ExpectMessageBox(
        QStringLiteral("Successfully connected to the MySQL server!\n\nMySQL version: ") +
            QString::fromStdString(
                testsupport::QueryScalar(*testsupport::ConnectTo(m_server), "SELECT VERSION()")),
        IDOK, MessageIcon::Information);
    ClickControl(*sheet, ServerFieldsBlock::kTestConnection);

    // Only the password field changes between the two clicks, so the second attempt differs from
    // the first in that field alone.
    Type(*sheet, kPassword, QStringLiteral("wrong password"));
    QString failure;
    // The callback copies the dialog's message into the captured string before the dialog is
    // answered with IDOK, so it can be checked once the click returns.
    testsupport::Answers().ExpectDialog(QStringLiteral("CConnectServerInfoDlg"), IDOK, [&](QDialog& dialog) {
        failure = static_cast<CConnectServerInfoDlg&>(dialog).m_strMessage;
    });
    ClickControl(*sheet, ServerFieldsBlock::kTestConnection);
    // Only the opening is compared, because the rest of the message is the server's own error
    // text. On a mismatch the whole message is printed.
    EXPECT_TRUE(
        failure.startsWith(QStringLiteral("Failed to connect to the MySQL server!\n\nError NO. 1045\n")))
        << failure.toStdString();
}

TEST_F(LiveServerPagesTest, ACollectingNextThatCannotConnectStaysWithTheServerStored) {
    // A copy of the real record with a suffix on its password: the host, port and user stay valid,
    // so the password alone makes the connection fail.
    SMySQLServer wrong = testsupport::ServerRecordFor(m_server);
    wrong.PASSWORD += "-wrong";
    // The task's own server record is replaced field by field by the typing below.
    auto sheet = WizardAt(TaskWith(1, Server("old", 1), {}), page_id::kServer);
    Type(*sheet, kPassword, QString::fromStdString(wrong.PASSWORD));
    Type(*sheet, kHost, QString::fromStdString(wrong.SERVER));
    Type(*sheet, kPort, QString::number(wrong.PORT));
    Type(*sheet, kUsername, QString::fromStdString(wrong.USERNAME));
    // The answers are queued in the order the Next click raises them: first the question whether
    // to collect the databases, answered Yes, then the failure dialog.
    testsupport::Answers().ExpectMessageBox(CollectDatabasesQuestion(), IDYES, MessageIcon::Question);
    testsupport::Answers().ExpectDialog(QStringLiteral("CConnectServerInfoDlg"), IDOK);
    Click(*sheet, kNext);
    EXPECT_EQ(PageName(*sheet->GetActivePage()), "CMySQLServerPage source");
    // The typed fields are kept in the draft even though the connection failed, while the database
    // list stays empty and the load counter stays at zero.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetSourceMySQLServer().PASSWORD, wrong.PASSWORD);
    EXPECT_TRUE(sheet->Draft().m_arrDatabases.empty());
    EXPECT_EQ(sheet->Draft().m_listsSource.load, 0u);
}

// Test connection, the database list and a collecting Next each wait for the server under the
// SQL wait cursor, and end it before they report that the server refused them.
TEST_F(LiveServerPagesTest, TheSqlWaitCursorEndsBeforeAFailedConnectionIsReported) {
    // One way to reach the server. open builds the sheet for a task, and act does the one step
    // that connects.
    struct Case {
        const char* what;
        int taskType;
        std::function<std::unique_ptr<CTaskSheet>(const CTaskItem&)> open;
        bool asksToCollect; // the collecting question comes before the connection
        std::function<void(CTaskSheet&)> act;
    };
    // Each case uses its own task type and opens its own sheet or wizard page before acting.
    const Case cases[] = {
        {"test connection", 5,
         [](const CTaskItem& task) { return PropertySheetAt(task, SheetMode::Edit, 226); }, false,
         [](CTaskSheet& sheet) { ClickControl(sheet, ServerFieldsBlock::kTestConnection); }},
        {"database list", 3, [](const CTaskItem& task) { return WizardAt(task, 273); }, false,
         [](CTaskSheet& sheet) {
             // Opening and closing the popup is what makes the page read the database list from
             // the server, as the next test shows.
             auto* box = FindControl<QComboBox>(Page(sheet), kSourceDatabaseBoxId);
             box->showPopup();
             box->hidePopup();
         }},
        {"collecting next", 1, [](const CTaskItem& task) { return WizardAt(task, 133); }, true,
         [](CTaskSheet& sheet) { Click(sheet, kNext); }},
    };
    // The source server gets the wrong password, and the task's second server is the real one.
    SMySQLServer wrong = testsupport::ServerRecordFor(m_server);
    wrong.PASSWORD += "-wrong";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = c.open(TaskWith(c.taskType, wrong, testsupport::ServerRecordFor(m_server)));
        std::vector<std::string> seen;
        // The hooks log each begin and end of the wait cursor, telling the SQL kind apart from the
        // plain one. They are installed after the sheet opens, so only what the act does is
        // logged.
        platform::WaitCursor::SetHooks(
            [&](platform::WindowHandle, platform::WaitCursor::Kind kind) {
                seen.push_back(kind == platform::WaitCursor::Kind::Sql ? "begin sql" : "begin");
            },
            [&](platform::WindowHandle) { seen.push_back("end"); });
        // Only the collecting Next asks its question, and it does so before it connects.
        if (c.asksToCollect)
            testsupport::Answers().ExpectMessageBox(CollectDatabasesQuestion(), IDYES, MessageIcon::Question);
        // The report dialog adds its entry when it is shown, which places it in the same log as
        // the cursor calls.
        testsupport::Answers().ExpectDialog(QStringLiteral("CConnectServerInfoDlg"), IDOK,
                                            [&](QDialog&) { seen.push_back("report"); });
        c.act(*sheet);
        // The hooks capture seen by reference, and seen dies at the end of this pass. Clearing the
        // hooks here keeps later cases and tests from writing into it.
        platform::WaitCursor::SetHooks({}, {});
        // A single SQL cursor that began and ended before the report. Had the report come while
        // the cursor was still up, the log would read begin sql, report, end, and the check would
        // fail.
        EXPECT_EQ(seen, (std::vector<std::string>{"begin sql", "end", "report"}));
    }
}

TEST_F(LiveServerPagesTest, TheDatabaseListIsReadFromTheServerEachTimeItOpens) {
    // A name with a space and a non-ASCII letter, which must come back unchanged from the server.
    testsupport::ScratchDatabase odd(m_server, "odd name é");
    const CTaskItem task =
        TaskWith(3, testsupport::ServerRecordFor(m_server), testsupport::ServerRecordFor(m_server));
    auto sheet = WizardAt(task, page_id::kSourceDatabase);
    auto* box = FindControl<QComboBox>(Page(*sheet), kSourceDatabaseBoxId);
    // The box starts empty: nothing is read until its popup opens.
    EXPECT_EQ(box->count(), 0);
    box->showPopup();
    box->hidePopup();
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    EXPECT_THAT(names, testing::Contains(QString::fromStdString(odd.Name())));
    // The server's own databases are listed along with the test's.
    EXPECT_THAT(names, testing::Contains(QStringLiteral("information_schema")));

    // A wrong password reports the failure and leaves the list empty; opening it again retries.
    Type(*sheet, kPassword, QStringLiteral("wrong password"));
    // With the wrong password the report dialog is expected, and the list is cleared to zero
    // entries rather than keeping the earlier names.
    testsupport::Answers().ExpectDialog(QStringLiteral("CConnectServerInfoDlg"), IDOK);
    box->showPopup();
    box->hidePopup();
    EXPECT_EQ(box->count(), 0);
    // After the real password is typed back, opening the popup again reads the list afresh.
    Type(*sheet, kPassword, QString::fromStdString(testsupport::ServerRecordFor(m_server).PASSWORD));
    box->showPopup();
    box->hidePopup();
    EXPECT_GT(box->count(), 0);
}

TEST_F(LiveServerPagesTest, TheSourceDatabasePageAsksThenStoresAndLoadsTheTablesOfTheTypedDatabase) {
    testsupport::ScratchDatabase shop(m_server, "shop");
    // One table and one view: both must appear in the table list loaded below.
    m_server.Exec("CREATE TABLE `" + shop.Name() + "`.orders (id INT)");
    m_server.Exec("CREATE VIEW `" + shop.Name() + "`.recent AS SELECT id FROM `" + shop.Name() + "`.orders");
    SMySQLServer stored = testsupport::ServerRecordFor(m_server);
    // A database name that differs from the typed one, so the test can see whether the stored
    // value is overwritten.
    stored.DATABASE = "stored";
    auto sheet = WizardAt(TaskWith(8, stored, Server("db2", 3307)), page_id::kSourceDatabase);
    // The wizard page starts empty whatever the task holds.
    EXPECT_EQ(FindControl<QComboBox>(Page(*sheet), kSourceDatabaseBoxId)->currentText(), "");
    // Next with an empty box warns and puts the focus back on the box.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("The database name is empty!"), IDOK);
    Click(*sheet, kNext);
    EXPECT_EQ(FocusedId(*sheet), kSourceDatabaseBoxId);

    Type(*sheet, kSourceDatabaseBoxId, QString::fromStdString(shop.Name()));
    // No and Cancel are both tried: each keeps the page and leaves the stored database untouched.
    for (int answer : {IDNO, IDCANCEL}) {
        testsupport::Answers().ExpectMessageBox(CollectTablesQuestion(), answer, MessageIcon::Question);
        Click(*sheet, kNext);
        EXPECT_EQ(PageName(*sheet->GetActivePage()), "CSourceDatabasePage");
        EXPECT_EQ(sheet->Draft().m_taskItem.GetSourceMySQLServer().DATABASE, "stored");
    }
    // Yes stores the typed name, loads that database's tables once (load is 1) and moves on to the
    // table page.
    testsupport::Answers().ExpectMessageBox(CollectTablesQuestion(), IDYES, MessageIcon::Question);
    Click(*sheet, kNext);
    EXPECT_EQ(PageName(*sheet->GetActivePage()), "CChooseTablesPage");
    EXPECT_EQ(sheet->Draft().m_taskItem.GetSourceMySQLServer().DATABASE, shop.Name());
    EXPECT_EQ(sheet->Draft().m_listsSource.database, shop.Name());
    EXPECT_EQ(sheet->Draft().m_listsSource.load, 1u);
    std::vector<std::string> tables;
    for (const STableInfo& table : sheet->Draft().m_arrTables)
        tables.push_back(table.TABLE_NAME);
    // The view is listed as well as the table, in any order.
    EXPECT_THAT(tables, testing::UnorderedElementsAre("orders", "recent"));
}

} // namespace
