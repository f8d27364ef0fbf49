// The server pages of the wizard and of the property sheets as a user meets them: what leaving a
// page refuses (with its message and the field it focuses), what it stores, the saved connections
// with New, and the view page.

#include "ServerPagesFixture.h"
#include "support/DataFiles.h"
#include "support/ui/wizard/SheetsAtPage.h"
#include "support/ui/wizard/WizardTestSupport.h"

#include "dialogs/ServerFields.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/DialogResult.h"
#include "wizard/server/CPageViewMySQLServerDlg.h"
#include "wizard/server/DestDatabaseGroup.h"
#include "wizard/server/NewDatabaseName.h"
#include "wizard/server/ServerFieldsBlock.h"
#include "wizard/server/SourceDatabaseBox.h"
#include "wizard/sheets/TaskNameForm.h"
#include "wizard/sheets/WizardPageIds.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace server_field_ids;
using namespace wizardtest;
using platform::ui::FindControl;
using platform::ui::IDCANCEL;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

namespace {

// These message texts are shared by several cases and tests; a refusal must show one of them
// exactly.
const QString kHostMessage = QStringLiteral("Please enter the Host name or IP address.");
const QString kPortMessage = QStringLiteral("Please enter a number between 1 and 65535.");
const QString kSameServer =
    QStringLiteral("Please ensure that the destination server is different from the source server.");
const QString kSameDatabase =
    QStringLiteral("Please ensure that the destination database is different from the source database.");

// A host and port the user types, and what leaving the page answers.
struct RefusalCase {
    const char* host;
    const char* port;
    QString message; // empty: the page is left
    // The control id expected to have the focus after a refusal, or 0 when the page is left.
    int focus;
};

// The port has to be a number from 1 to 65535, and an empty port is refused. Leading zeros are
// read as a number, so "03306" clashes with the source and "00080" is stored as 80.
const RefusalCase kRefusals[] = {
    {"", "3306", kHostMessage, kHost},
    {"db1", "0", kPortMessage, kPort},
    {"db1", "65536", kPortMessage, kPort},
    {"db1", "99999", kPortMessage, kPort},
    {"db1", "", kPortMessage, kPort},
    // The source is localhost:3306; the same host and port is refused, in any letter case and
    // under another name of its address.
    {"localhost", "3306", kSameServer, kHost},
    {"localhost", "03306", kSameServer, kHost},
    {"LOCALHOST", "3306", kSameServer, kHost},
    {"127.0.0.1", "3306", kSameServer, kHost},
    {"127.0.0.1", "3307", {}, 0},
    {"  ", "00080", {}, 0},
    {"db2", "65535", {}, 0},
};

TEST_F(ServerPagesTest, LeavingTheDestinationServerRefusesBadFieldsAndTheSourceServerInWizardAndEditMode) {
    // A type-2 task whose destination starts as "old":1, so a refusal can be told apart from a
    // stored value.
    const CTaskItem task = TaskWith(2, Server("localhost", 3306), Server("old", 1));
    // Each case runs once in the wizard and once on the edit sheet, on the same task.
    for (bool wizard : {true, false}) {
        for (const RefusalCase& c : kRefusals) {
            SCOPED_TRACE(std::string(wizard ? "wizard " : "edit ") + c.host + ":" + c.port);
            // The sheet is owned through its base type, and taskSheet keeps a pointer to the same
            // object so that Draft can still be reached after the move.
            std::unique_ptr<platform::ui::PropertySheet> sheet;
            CTaskSheet* taskSheet = nullptr;
            if (wizard) {
                auto w = WizardAt(task, page_id::kServer);
                // The wizard opens at the server page and is then switched straight to the
                // destination server page.
                w->SetActivePage(w->GetPageIndex(&w->m_pageDestServer));
                taskSheet = w.get();
                sheet = std::move(w);
            } else {
                auto p = PropertySheetAt(task, SheetMode::Edit, 226);
                p->SetActivePage(p->GetPageIndex(&p->m_pageDestServer));
                taskSheet = p.get();
                sheet = std::move(p);
            }
            // The index is remembered to tell whether leaving the page succeeded.
            const int page = sheet->GetActiveIndex();
            Type(*sheet, kHost, QString::fromLatin1(c.host));
            Type(*sheet, kPort, QString::fromLatin1(c.port));
            // The message box answer is queued only for refusals, so an unexpected box fails the
            // case.
            if (!c.message.isEmpty())
                testsupport::Answers().ExpectMessageBox(c.message, IDOK, MessageIcon::Exclamation);
            // The wizard is left with Next, the edit sheet by clicking the first tab.
            if (wizard)
                Click(*sheet, kNext);
            else
                ClickTab(*sheet, 0);
            const SMySQLServer stored = taskSheet->Draft().m_taskItem.GetDestMySQLServer();
            if (c.message.isEmpty()) {
                EXPECT_NE(sheet->GetActiveIndex(), page);
                EXPECT_EQ(stored.SERVER, c.host);
                // The stored port is the typed text read as an unsigned number, so "00080" gives
                // 80.
                EXPECT_EQ(stored.PORT, QString::fromLatin1(c.port).toUInt());
            } else {
                EXPECT_EQ(sheet->GetActiveIndex(), page);
                EXPECT_EQ(FocusedId(*sheet), c.focus);
                // A refused page stores nothing, and the draft keeps the old destination host.
                EXPECT_EQ(stored.SERVER, "old");
            }
        }
    }
}

// The source tab of a task that copies to another server refuses that server, as the wizard refuses
// the pair: leaving the tab and OK keep the user on it.
TEST_F(ServerPagesTest, TheSourceTabRefusesTheDestinationServerOfACopyToAnotherServer) {
    // Types 2 and 7 are the copies to another server whose source is checked against the
    // destination; type 1 is not. The host comparison ignores letter case, and a different port is
    // accepted.
    const struct {
        int type;
        const char* host;
        const char* port;
        bool refused;
    } cases[] = {
        {2, "backup.example", "3307", true}, {2, "BACKUP.EXAMPLE", "3307", true},
        {7, "backup.example", "3307", true}, {2, "backup.example", "3306", false},
        {7, "db2", "3308", false},           {1, "backup.example", "3307", false},
    };
    for (const auto& c : cases) {
        // Each case is left once through the first tab and once through OK.
        for (bool ok : {false, true}) {
            SCOPED_TRACE(std::to_string(c.type) + " " + c.host + ":" + c.port + (ok ? " OK" : " tab"));
            // A fresh sheet for every pass, so the draft of one pass does not carry over to the
            // next.
            auto sheet = PropertySheetAt(
                TaskWith(c.type, Server("db1", 3306), Server("backup.example", 3307)), SheetMode::Edit, 226);
            ASSERT_EQ(sheet->GetActivePage(), &sheet->m_pageSourceServer);
            Type(*sheet, kHost, QString::fromLatin1(c.host));
            Type(*sheet, kPort, QString::fromLatin1(c.port));
            if (c.refused)
                testsupport::Answers().ExpectMessageBox(kSameServer, IDOK, MessageIcon::Exclamation);
            if (ok)
                Click(*sheet, kOk);
            else
                ClickTab(*sheet, 0);
            // A refusal keeps the sheet open on the source tab; otherwise OK closes the sheet or
            // the tab click moves away.
            EXPECT_EQ(sheet->isVisible() && sheet->GetActivePage() == &sheet->m_pageSourceServer, c.refused);
            // The draft's source host stays "db1" when refused and takes the typed host when
            // accepted.
            EXPECT_EQ(sheet->Draft().m_taskItem.GetSourceMySQLServer().SERVER, c.refused ? "db1" : c.host);
            if (c.refused) {
                EXPECT_EQ(FocusedId(*sheet), kHost);
            }
        }
    }
}

TEST_F(ServerPagesTest, ARestoreFromFilesTakesTheSourceServerAsDestination) {
    // A type-6 task; Next on the server page goes straight to the buffer options page.
    auto sheet = WizardAt(TaskWith(6, Server("db1", 3306), Server("db1", 3306)), page_id::kServer);
    Click(*sheet, kNext);
    EXPECT_EQ(PageName(*sheet->GetActivePage()), "CBufferOptionsPage");
    // The destination server is filled from the source server.
    EXPECT_EQ(sheet->Draft().m_taskItem.GetDestMySQLServer().SERVER, "db1");
}

TEST_F(ServerPagesTest, TheEditPageStoresWhatItShowsAsAFreshRecordAndTheViewPageStoresNothing) {
    SMySQLServer source = Server("db1", 3306, "shop");
    source.CONNECTION_NAME = "saved";
    source.COMMENT = "note";
    source.SAVE_PWD = 1;
    source.CHAR_SET = "latin1";
    source.SSL_OPTIONS.CA_FILE = "/etc/ssl/ca.pem";
    const CTaskItem task = TaskWith(1, source, Server("db2", 3307));
    auto edit = PropertySheetAt(task, SheetMode::Edit, 226);
    EXPECT_EQ(FindControl<QLineEdit>(Page(*edit), kHost)->text(), "db1");
    EXPECT_EQ(FindControl<QComboBox>(Page(*edit), kCharacterSet)->currentText(), "latin1");
    // No saved connection is selected, although the record carries a connection name, because the
    // saved list holds none.
    EXPECT_EQ(FindControl<QComboBox>(Page(*edit), ServerFieldsBlock::kConnection)->currentIndex(), -1);
    Type(*edit, kUsername, QStringLiteral("reader"));
    Type(*edit, kCharacterSet, QStringLiteral("utf8mb4"));
    // The click turns compression on; Server leaves it unset and the stored value is expected to
    // be 1.
    ClickControl(*edit, kCompression);
    Click(*edit, kOk);
    ASSERT_EQ(edit->result(), IDOK);
    const SMySQLServer stored = edit->Draft().m_taskItem.GetSourceMySQLServer();
    EXPECT_EQ(stored.SERVER, "db1");
    EXPECT_EQ(stored.USERNAME, "reader");
    // The password is kept without being typed again, and the SSL options the page does not show
    // are kept too.
    EXPECT_EQ(stored.PASSWORD, "secret");
    EXPECT_EQ(stored.CHAR_SET, "utf8mb4");
    EXPECT_EQ(stored.COMPRESSION, 1);
    EXPECT_EQ(stored.SSL_OPTIONS, source.SSL_OPTIONS);
    // Nothing of the saved connection it once came from stays.
    EXPECT_EQ(stored.DATABASE, "");
    EXPECT_EQ(stored.CONNECTION_NAME, "");
    EXPECT_EQ(stored.COMMENT, "");
    EXPECT_EQ(stored.SAVE_PWD, 0);

    // The view sheet shows the same task read-only, and Cancel must leave the source server as it
    // was.
    auto view = PropertySheetAt(task, SheetMode::View, 238);
    EXPECT_TRUE(FindControl<QLineEdit>(Page(*view), kHost)->isReadOnly());
    Click(*view, kCancel);
    EXPECT_EQ(view->Draft().m_taskItem.GetSourceMySQLServer(), task.GetSourceMySQLServer());
}

// Only types 3 and 8 show the source database. The protocols box lists one line for each switch
// that is on, or "None" when neither is; with compression alone the expected text ends in a line
// break.
TEST_F(ServerPagesTest, TheViewPageShowsTheDatabaseOnlyForDatabaseCopiesAndTheProtocols) {
    struct Case {
        int type;
        std::uint8_t compression, ssl;
        const char* database;
        const char* protocols;
    } cases[] = {
        {3, 1, 1, "shop", "Use compression protocol\nUse SSL protocol"},
        {8, 0, 0, "shop", "None"},
        {1, 1, 0, "", "Use compression protocol\n"},
        {5, 0, 1, "", "Use SSL protocol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SMySQLServer source = Server("db1", 3306, "shop");
        source.COMPRESSION = c.compression;
        source.SSL = c.ssl;
        source.CHAR_SET = "utf8";
        auto view =
            PropertySheetAt(TaskWith(c.type, source, Server("db2", 3307, "copy")), SheetMode::View, 238);
        EXPECT_EQ(FindControl<QLineEdit>(Page(*view), CPageViewMySQLServerDlg::kDatabase)->text(),
                  c.database);
        EXPECT_EQ(FindControl<QLineEdit>(Page(*view), CPageViewMySQLServerDlg::kCharacterSet)->text(),
                  "utf8");
        // The port is shown as text in a line edit.
        EXPECT_EQ(FindControl<QLineEdit>(Page(*view), kPort)->text(), "3306");
        EXPECT_EQ(
            FindControl<QPlainTextEdit>(Page(*view), CPageViewMySQLServerDlg::kProtocols)->toPlainText(),
            c.protocols);
    }
}

class SavedConnectionsTest : public ServerPagesTest {
protected:
    // The base fixture is set up first. The data folder is then redirected to a temporary folder,
    // and the global server list is saved and emptied, so each test starts with no saved
    // connections.
    void SetUp() override {
        ServerPagesTest::SetUp();
        // The optional lets the scoped data folder be built only after the temporary folder exists
        // and be ended before the base fixture tears down.
        m_dataFolder.emplace(m_data.Folder());
        m_savedList = g_ServerList;
        g_ServerList.clear();
    }
    // Teardown runs in the reverse order of SetUp: the list is restored, then the data folder,
    // then the base fixture.
    void TearDown() override {
        g_ServerList = m_savedList;
        m_dataFolder.reset();
        ServerPagesTest::TearDown();
    }

    // Declared before m_dataFolder, so it is built before it and destroyed after it.
    testsupport::TempFolder m_data;
    std::optional<testsupport::ScopedDataFolder> m_dataFolder;
    std::vector<SMySQLServer> m_savedList;
};

TEST_F(SavedConnectionsTest, ChoosingAConnectionFillsTheFieldsAndFocusesWhatIsMissing) {
    SMySQLServer full = Server("db1", 3306);
    full.CONNECTION_NAME = "full";
    full.SSL = 1;
    full.CHAR_SET = "latin1";
    full.SSL_OPTIONS.CIPHER = "AES256-SHA";
    SMySQLServer noPassword = Server("db2", 3307);
    noPassword.CONNECTION_NAME = "no password";
    noPassword.PASSWORD.clear();
    SMySQLServer badPort = Server("db3", 70000);
    badPort.CONNECTION_NAME = "bad port";
    g_ServerList = {full, noPassword, badPort};

    // A type-5 task with an empty destination, opened at the server page of the wizard.
    auto sheet = WizardAt(TaskWith(5, Server("old", 1), {}), page_id::kServer);
    auto* combo = FindControl<QComboBox>(Page(*sheet), ServerFieldsBlock::kConnection);
    ASSERT_EQ(combo->count(), 3);
    // No connection is preselected although three are listed.
    EXPECT_EQ(combo->currentIndex(), -1);
    const struct {
        int index;
        const char* host;
        int focus;
    } picks[] = {{0, "db1", ServerFieldsBlock::kConnection}, {1, "db2", kPassword}, {2, "db3", kPort}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.host);
        // The focus is put on the box first, so any move of the focus that follows comes from the
        // choice.
        combo->setFocus();
        combo->setCurrentIndex(pick.index);
        // Qt emits activated only for a choice made by the user, so the test emits it by hand
        // after setCurrentIndex.
        emit combo->activated(pick.index);
        EXPECT_EQ(FindControl<QLineEdit>(Page(*sheet), kHost)->text(), pick.host);
        EXPECT_EQ(FocusedId(*sheet), pick.focus);
    }
    // The first connection's SSL switch and settings went with it to the page: Next stores them.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_TRUE(FindControl<QCheckBox>(Page(*sheet), kUseSsl)->isChecked());
    EXPECT_TRUE(FindControl<QWidget>(Page(*sheet), kSslOptions)->isEnabled());
    Click(*sheet, kNext);
    const SMySQLServer stored = sheet->Draft().m_taskItem.GetSourceMySQLServer();
    EXPECT_EQ(stored.SERVER, "db1");
    EXPECT_EQ(stored.CHAR_SET, "latin1");
    EXPECT_EQ(stored.SSL, 1);
    EXPECT_EQ(stored.SSL_OPTIONS.CIPHER, "AES256-SHA");
    // The stored record takes the connection's fields but not its name.
    EXPECT_EQ(stored.CONNECTION_NAME, "");
}

TEST_F(SavedConnectionsTest, NewSavesTheConnectionAtOnceAndSelectsItCancelChangesNothing) {
    auto sheet = PropertySheetAt(TaskWith(5, Server("old", 1), {}), SheetMode::Edit, 226);
    // The server dialog is answered with Cancel: nothing is saved and the host field keeps "old".
    testsupport::Answers().ExpectDialog(QStringLiteral("CServerInfoDlg"), IDCANCEL);
    ClickControl(*sheet, ServerFieldsBlock::kNewServer);
    EXPECT_TRUE(g_ServerList.empty());
    EXPECT_EQ(FindControl<QLineEdit>(Page(*sheet), kHost)->text(), "old");

    // The answer fills the dialog's fields and clicks its own OK button, as a user would.
    testsupport::Answers().ExpectDialog(QStringLiteral("CServerInfoDlg"), IDOK, [](QDialog& dialog) {
        FindControl<QLineEdit>(&dialog, server_info_ids::kConnectionName)
            ->setText(QStringLiteral("warehouse"));
        FindControl<QLineEdit>(&dialog, kHost)->setText(QStringLiteral("wh.example"));
        FindControl<QLineEdit>(&dialog, kPort)->setText(QStringLiteral("3310"));
        FindControl<QLineEdit>(&dialog, kUsername)->setText(QStringLiteral("loader"));
        QTest::mouseClick(FindControl<QAbstractButton>(&dialog, server_info_ids::kOk), Qt::LeftButton);
    });
    ClickControl(*sheet, ServerFieldsBlock::kNewServer);
    // The new connection is in the list right after the dialog closes.
    ASSERT_EQ(g_ServerList.size(), 1u);
    auto* combo = FindControl<QComboBox>(Page(*sheet), ServerFieldsBlock::kConnection);
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), "warehouse");
    EXPECT_EQ(FindControl<QLineEdit>(Page(*sheet), kHost)->text(), "wh.example");
    EXPECT_EQ(FindControl<QLineEdit>(Page(*sheet), kPort)->text(), "3310");
    // Saved without its password: the page asks for it.
    EXPECT_EQ(FocusedId(*sheet), kPassword);

    // The list in memory is emptied and read back from the temporary data folder, which shows the
    // connection was written to the file at once.
    g_ServerList.clear();
    // The read is expected to return 1.
    ASSERT_EQ(ReadServerListXml(), 1);
    ASSERT_EQ(g_ServerList.size(), 1u);
    EXPECT_EQ(g_ServerList[0].CONNECTION_NAME, "warehouse");
    EXPECT_EQ(g_ServerList[0].SERVER, "wh.example");
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// The characters a run's new database name has: the macros replaced, UTF-8 counted by character.
TEST(NewDatabaseName, CountsTheCharactersOfTheNameARunGives) {
    // A type-3 task whose source database is "shop", with a 7-character task name.
    CTaskItem task = TaskWith(3, Server("db1", 3306, "shop"), Server("x", 1));
    task.SetTaskName("Nightly");
    const struct {
        std::string name;
        std::size_t characters;
    } cases[] = {
        {"plain", 5},      {Repeated("\xc3\xa4", 64), 64}, // "ä" is two bytes
        {"%DATABASE%", 4}, {"%TASKNAME%_%DATE%_%TIME%", 7 + 1 + 8 + 1 + 6},
        {"%HOST%", 3},     {"%date%", 6}, // the macros know their letter case
    };
    // "%DATABASE%" counts as the 4 characters of "shop", %HOST% as the 3 of "db1", and %DATE% and
    // %TIME% as 8 and 6. The lower-case "%date%" is not a macro and counts as its own 6
    // characters.
    for (const auto& c : cases)
        EXPECT_EQ(NewDatabaseNameCharacters(c.name, task), c.characters) << c.name;
}

TEST_F(ServerPagesTest, TheDestinationDatabaseChoiceIsCheckedAndStoredWithTheBackupOptions) {
    // The length limit is 64 characters after the macros are replaced.
    const QString tooLong = QStringLiteral(
        "The new database name is longer than 64 characters (its macros counted as a run replaces them).");
    struct Case {
        bool newDatabase;
        std::string name;
        // An empty message means the choice is stored and Next moves on to the buffer options.
        QString message; // empty: stored
        int focus;
    } cases[] = {
        {false, "", QStringLiteral("The database name is empty!"), DestDatabaseGroup::kDatabase},
        {false, "shop", kSameDatabase, DestDatabaseGroup::kDatabase},
        {true, "shop", kSameDatabase, DestDatabaseGroup::kNewName},
        // A new name whose macros give the source database is the source database.
        {true, "%DATABASE%", kSameDatabase, DestDatabaseGroup::kNewName},
        {true, "%TASKNAME%", {}, 0},
        {true, "db.old",
         QStringLiteral("There are some invalid characters \n('/', '\\', or '.') \nin the database name!"),
         DestDatabaseGroup::kNewName},
        {true, "a/b",
         QStringLiteral("There are some invalid characters \n('/', '\\', or '.') \nin the database name!"),
         DestDatabaseGroup::kNewName},
        {false, "Shop", {}, 0},
        {false, "old.shop", {}, 0},
        {true, "%DATABASE%_%DATE%", {}, 0},
        {true, std::string(64, 'n'), {}, 0},
        {true, std::string(65, 'n'), tooLong, DestDatabaseGroup::kNewName},
        {true, "%DATABASE%" + std::string(60, 'n'), {}, 0}, // "shop" and 60: 64
        {true, "%DATABASE%_%DATE%" + std::string(52, 'n'), tooLong, DestDatabaseGroup::kNewName}, // 65
        {false, std::string(65, 'n'), {}, 0}, // an existing database is the server's own
    };
    const CTaskItem task = TaskWith(3, Server("db1", 3306, "shop"), Server("x", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh wizard at the destination database page for each case.
        auto sheet = WizardAt(task, page_id::kDestDatabase);
        // The destination server is typed equal to the source, so the database comparison applies.
        Type(*sheet, kHost, QStringLiteral("db1"));
        Type(*sheet, kPort, QStringLiteral("3306"));
        ClickControl(*sheet, c.newDatabase ? DestDatabaseGroup::kNew : DestDatabaseGroup::kExisting);
        // A new name goes into the name edit, an existing database into the database box.
        Type(*sheet, c.newDatabase ? DestDatabaseGroup::kNewName : DestDatabaseGroup::kDatabase,
             QString::fromStdString(c.name));
        if (!c.message.isEmpty())
            testsupport::Answers().ExpectMessageBox(c.message, IDOK, MessageIcon::Exclamation);
        Click(*sheet, kNext);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(PageName(*sheet->GetActivePage()), "CDestDatabasePage");
            EXPECT_EQ(FocusedId(*sheet), c.focus);
            // After a refusal only the page and the focus are checked.
            continue;
        }
        EXPECT_EQ(PageName(*sheet->GetActivePage()), "CBufferOptionsPage");
        const SMySQLServer stored = sheet->Draft().m_taskItem.GetDestMySQLServer();
        EXPECT_EQ(stored.DATABASE, c.name);
        // The stored destination has no character set.
        EXPECT_EQ(stored.CHAR_SET, "");
        // The database choice is also written to the backup options, with NEW_DEST_DATABASE 1 for
        // a new database.
        EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().DEST_DATABASE, c.name);
        EXPECT_EQ(sheet->Draft().m_taskItem.GetBackupOptions().NEW_DEST_DATABASE, c.newDatabase ? 1 : 0);
    }
}

TEST_F(ServerPagesTest, CreateANewDatabaseProposesANameAndTheEditPageShowsTheStoredChoice) {
    CTaskItem task = TaskWith(8, Server("db1", 3306, "shop"), Server("db2", 3307, "shop_%DATE%"));
    SBackupOptions options = task.GetBackupOptions();
    options.NEW_DEST_DATABASE = 1;
    options.DEST_DATABASE = "shop_%DATE%";
    task.SetBackupOptions(options);

    auto wizard = WizardAt(task, page_id::kDestDatabase);
    // The wizard opens with an empty new name, although the task has one stored.
    EXPECT_EQ(FindControl<QLineEdit>(Page(*wizard), DestDatabaseGroup::kNewName)->text(), "");
    ClickControl(*wizard, DestDatabaseGroup::kExisting);
    ClickControl(*wizard, DestDatabaseGroup::kNew);
    // Choosing a new database with the name empty proposes the default pattern of macros.
    EXPECT_EQ(FindControl<QLineEdit>(Page(*wizard), DestDatabaseGroup::kNewName)->text(),
              "%DATABASE%_%DATE%_%TIME%");
    Type(*wizard, DestDatabaseGroup::kNewName, QStringLiteral("typed"));
    ClickControl(*wizard, DestDatabaseGroup::kExisting);
    ClickControl(*wizard, DestDatabaseGroup::kNew);
    // A name the user typed is kept when the choice is switched away and back.
    EXPECT_EQ(FindControl<QLineEdit>(Page(*wizard), DestDatabaseGroup::kNewName)->text(), "typed");

    // The edit sheet shows the stored choice: New checked with the stored name, and the
    // existing-database box disabled and empty.
    auto edit = PropertySheetAt(task, SheetMode::Edit, 282);
    EXPECT_TRUE(FindControl<QAbstractButton>(Page(*edit), DestDatabaseGroup::kNew)->isChecked());
    EXPECT_EQ(FindControl<QLineEdit>(Page(*edit), DestDatabaseGroup::kNewName)->text(), "shop_%DATE%");
    EXPECT_FALSE(FindControl<QWidget>(Page(*edit), DestDatabaseGroup::kDatabase)->isEnabled());
    EXPECT_EQ(FindControl<QComboBox>(Page(*edit), DestDatabaseGroup::kDatabase)->count(), 0);
    ClickControl(*edit, DestDatabaseGroup::kExisting);
    Type(*edit, DestDatabaseGroup::kDatabase, QStringLiteral("archive"));
    Click(*edit, kOk);
    ASSERT_EQ(edit->result(), IDOK);
    EXPECT_EQ(edit->Draft().m_taskItem.GetDestMySQLServer().DATABASE, "archive");
    // Switching back to an existing database stores NEW_DEST_DATABASE as 0 and mirrors the name
    // into the backup options.
    EXPECT_EQ(edit->Draft().m_taskItem.GetBackupOptions().NEW_DEST_DATABASE, 0);
    EXPECT_EQ(edit->Draft().m_taskItem.GetBackupOptions().DEST_DATABASE, "archive");
}

// OK checks the destination against the task as it stands: a rename on the first tab that makes a
// new database named after the task (%TASKNAME%) the source database is refused, naming the tab,
// which comes up to be mended.
TEST_F(ServerPagesTest, OkRefusesARenameThatMakesTheCopyLandOnItsSource) {
    // The destination database is %TASKNAME% on the same server as the source, so the task name
    // decides whether the copy lands on "shop".
    CTaskItem task = TaskWith(3, Server("db1", 3306, "shop"), Server("db1", 3306, "%TASKNAME%"));
    task.SetTaskName("copy");
    SBackupOptions options = task.GetBackupOptions();
    options.NEW_DEST_DATABASE = 1;
    options.DEST_DATABASE = "%TASKNAME%";
    task.SetBackupOptions(options);
    auto edit = PropertySheetAt(task, SheetMode::Edit, page_id::kEditTaskType);
    // Renaming the task to "shop" on the first tab makes %TASKNAME% give the source database.
    Type(*edit, TaskNameForm::kName, QStringLiteral("shop"));
    // The message is prefixed with the name of the tab that holds the problem.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("On the tab \"Destination Database\": ") +
                                                kSameDatabase,
                                            IDOK, MessageIcon::Exclamation);
    Click(*edit, kOk);
    // The refused OK keeps the sheet open, and the destination database tab is brought up.
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->GetActivePage()->TemplateId(), page_id::kEditDestDatabase);

    // Mended on the tab shown, OK takes it.
    Type(*edit, DestDatabaseGroup::kNewName, QStringLiteral("%TASKNAME%_copy"));
    Click(*edit, kOk);
    ASSERT_EQ(edit->result(), IDOK);
    EXPECT_EQ(edit->Draft().m_taskItem.GetTaskName(), "shop");
    EXPECT_EQ(edit->Draft().m_taskItem.GetBackupOptions().DEST_DATABASE, "%TASKNAME%_copy");
}

// Ctrl+Tab and Ctrl+PgDown go to the next tab and Ctrl+PgUp back, wherever the keyboard is in the
// sheet: in the Connection box too.
TEST_F(ServerPagesTest, TheTabKeysSwitchTabsFromTheConnectionBox) {
    CTaskItem task = TaskWith(5, Server("db1", 3306), {});
    task.SetTaskName("script");
    auto edit = PropertySheetAt(task, SheetMode::Edit, 226);
    // The window must be active for the key presses sent to it to reach the sheet.
    edit->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit.get()));
    const struct {
        QKeyCombination keys;
        int index;
    } presses[] = {
        {Qt::CTRL | Qt::Key_PageUp, 0},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::Key_Tab, 2},
    };
    for (const auto& press : presses) {
        // Whenever the server page is the active one, the focus is put on a field inside it, so
        // each shortcut starts from within the page's controls.
        if (edit->GetActivePage()->TemplateId() == 226)
            FindControl<QWidget>(Page(*edit), kPassword)->setFocus();
        // The keys are sent to the window handle, so the sheet receives them as a real key press
        // and not as a call on one widget.
        QTest::keyClick(edit->windowHandle(), press.keys.key(), press.keys.keyboardModifiers());
        // The expected index comes from the last step: 0 after Ctrl+PgUp, then 1 and 2 going
        // forward.
        EXPECT_EQ(edit->GetActiveIndex(), press.index) << press.keys.key();
    }
}

TEST_F(ServerPagesTest, TheSourceDatabaseEditPageShowsTheStoredDatabaseAndRefusesAnEmptyOne) {
    const CTaskItem task = TaskWith(3, Server("db1", 3306, "shop"), Server("db2", 3307, "copy"));
    auto edit = PropertySheetAt(task, SheetMode::Edit, 283);
    auto* box = FindControl<QComboBox>(Page(*edit), kSourceDatabaseBoxId);
    EXPECT_EQ(box->currentText(), "shop");
    // Typing an empty text into the source database box.
    Type(*edit, kSourceDatabaseBoxId, QString());
    // Unlike the other refusals, this message box is expected without an icon argument.
    testsupport::Answers().ExpectMessageBox(QStringLiteral("The database name is empty!"), IDOK);
    Click(*edit, kOk);
    // The refused OK keeps the sheet open with the focus on the source database box.
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(FocusedId(*edit), kSourceDatabaseBoxId);
    Type(*edit, kSourceDatabaseBoxId, QStringLiteral("sales"));
    Click(*edit, kOk);
    ASSERT_EQ(edit->result(), IDOK);
    // After the name is mended, OK stores the typed database in the draft's source server.
    EXPECT_EQ(edit->Draft().m_taskItem.GetSourceMySQLServer().DATABASE, "sales");
}

} // namespace
