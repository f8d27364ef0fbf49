/*
 * Drives the saved-connections manager over g_ServerList and its file, with a ScopedDataFolder
 * pointing the data folder at a temp folder for each test. Add, edit and delete save at once,
 * while moves change only memory until the next save. The later tests cover the folder of all
 * users. BeginSharedSettingsEdit records the settings files as read, and a save is refused when
 * the file changed since then or another runner holds a RunnerLock on the data folder. After a
 * refusal the dialog shows the list as the file now holds it. NamesInFile reads the file through
 * the same global list and then puts memory back.
 */
#include "DialogDriver.h"

#include "dialogs/CServerInfoDlg.h"
#include "dialogs/CServerManagerDlg.h"
#include "model/DataFolderUse.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "model/SharedSettingsEdit.h"
#include "platform/RunnerLock.h"
#include "platform/ui/DialogResult.h"
#include "support/DataFiles.h"
#include "support/TempFolder.h"
#include "support/ui/UiTest.h"

#include <QAction>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

#include <filesystem>

namespace {

using namespace testsupport;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;

// Always sets PASSWORD, even with savePassword 0, so the password column is shown to follow the
// flag, not the text.
SMySQLServer Server(const std::string& name, std::uint8_t savePassword) {
    SMySQLServer server;
    server.CONNECTION_NAME = name;
    server.SERVER = name + ".example.org";
    server.PORT = 3307;
    server.SAVE_PWD = savePassword;
    server.PASSWORD = "hidden";
    server.COMMENT = "note of " + name;
    return server;
}

class CServerManagerDlgTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The folder is redirected after UiTest::SetUp and restored before UiTest::TearDown, so it
        // holds for the dialog's whole life.
        m_dataFolder.emplace(data.Folder());
        g_ServerList.clear();
    }
    void TearDown() override {
        // Ends any shared edit a test began, so the next test starts without one.
        EndSharedSettingsEdit();
        g_ServerList.clear();
        m_dataFolder.reset();
        UiTest::TearDown();
    }
    // The connection names the server-list file holds.
    std::vector<std::string> NamesInFile() {
        // ReadServerListXml loads into g_ServerList, so memory is copied first and put back. If
        // the read does not return 1, the result is an empty list of names.
        const std::vector<SMySQLServer> inMemory = g_ServerList;
        std::vector<std::string> names;
        if (ReadServerListXml() == 1)
            for (const SMySQLServer& server : g_ServerList)
                names.push_back(server.CONNECTION_NAME);
        g_ServerList = inMemory;
        return names;
    }
    static std::vector<std::string> NamesInMemory() {
        std::vector<std::string> names;
        for (const SMySQLServer& server : g_ServerList)
            names.push_back(server.CONNECTION_NAME);
        return names;
    }
    static QString Cell(CServerManagerDlg& dialog, int row, int column) {
        auto* list = platform::ui::FindControl<QTableWidget>(&dialog, CServerManagerDlg::kServerList);
        // A missing cell gives an empty string instead of dereferencing null.
        return list->item(row, column) ? list->item(row, column)->text() : QString();
    }
    static void Select(CServerManagerDlg& dialog, int row) {
        platform::ui::FindControl<QTableWidget>(&dialog, CServerManagerDlg::kServerList)->selectRow(row);
    }

    TempFolder data;

private:
    // Held in an optional so it is built after the temp folder exists and reset in TearDown.
    std::optional<testsupport::ScopedDataFolder> m_dataFolder;
};

TEST_F(CServerManagerDlgTest, CommandsWithoutASelectionWarn) {
    CServerManagerDlg dialog;
    ShowWindow(dialog);
    // Each of these five commands needs a selected row; with none, each shows the same warning.
    for (int id :
         {CServerManagerDlg::kEditServer, CServerManagerDlg::kViewServer, CServerManagerDlg::kDeleteServer,
          CServerManagerDlg::kMoveUp, CServerManagerDlg::kMoveDown}) {
        Answers().ExpectMessageBox("Please choose a server item.", IDOK, MessageIcon::Exclamation);
        dialog.Command(id)->trigger();
    }
}

TEST_F(CServerManagerDlgTest, RowsShowWhetherAPasswordIsSavedNeverThePassword) {
    g_ServerList = {Server("Office", 1), Server("Home", 0)};
    g_ServerList[0].PASSWORD.clear();
    CServerManagerDlg dialog;
    ShowWindow(dialog);
    // The user column shows root, which Server() never sets. Row 0 shows **** with its password
    // cleared, and row 1 shows NULL while its password is set.
    const QStringList office{"Office", "Office.example.org", "3307", "root", "****", "note of Office"};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(Cell(dialog, 0, column), office[column]);
    EXPECT_EQ(Cell(dialog, 1, 4), "NULL");
}

TEST_F(CServerManagerDlgTest, AddEditAndDeleteReachTheFileAtOnce) {
    CServerManagerDlg dialog;
    ShowWindow(dialog);
    Answers().ExpectDialog("CServerInfoDlg", IDOK, [](QDialog& info) {
        TypeInto(info, server_info_ids::kConnectionName, "Office");
        TypeInto(info, server_field_ids::kHost, "db1");
        ClickOn(info, server_info_ids::kOk);
    });
    dialog.Command(CServerManagerDlg::kAddServer)->trigger();
    Answers().ExpectDialog("CServerInfoDlg", IDOK, [](QDialog& info) {
        TypeInto(info, server_info_ids::kConnectionName, "Home");
        ClickOn(info, server_info_ids::kOk);
    });
    dialog.Command(CServerManagerDlg::kAddServer)->trigger();
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"Office", "Home"}));
    EXPECT_EQ(Cell(dialog, 1, 0), "Home");

    // A double click edits the row.
    Select(dialog, 0);
    Answers().ExpectDialog("CServerInfoDlg", IDOK, [](QDialog& info) {
        EXPECT_EQ(TextOf(info, server_info_ids::kConnectionName), "Office");
        TypeInto(info, server_field_ids::kHost, "db2");
        ClickOn(info, server_info_ids::kOk);
    });
    auto* list = platform::ui::FindControl<QTableWidget>(&dialog, CServerManagerDlg::kServerList);
    emit list->cellDoubleClicked(0, 0);
    // The edit reaches memory, the row and the file, which still holds both names.
    EXPECT_EQ(g_ServerList[0].SERVER, "db2");
    EXPECT_EQ(Cell(dialog, 0, 1), "db2");
    EXPECT_EQ(NamesInFile().size(), 2u);

    // View stores nothing.
    Answers().ExpectDialog("CServerInfoDlg", IDOK,
                           [](QDialog& info) { ClickOn(info, server_info_ids::kOk); });
    // OK in view mode saves nothing; the delete checks below still find both names.
    dialog.Command(CServerManagerDlg::kViewServer)->trigger();

    // No keeps both servers; Yes deletes the selected row 0, Office.
    Answers().ExpectMessageBox("Are you sure you wish to DELETE the server information now?", IDNO,
                               MessageIcon::Question);
    dialog.Command(CServerManagerDlg::kDeleteServer)->trigger();
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"Office", "Home"}));
    Answers().ExpectMessageBox("Are you sure you wish to DELETE the server information now?", IDYES,
                               MessageIcon::Question);
    dialog.Command(CServerManagerDlg::kDeleteServer)->trigger();
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"Home"}));
    EXPECT_EQ(Cell(dialog, 0, 0), "Home");
}

// A save the file refuses (a folder stands in its place) is said, the file named.
TEST_F(CServerManagerDlgTest, AFailedSaveIsSaid) {
    // A directory at the file's path makes the write fail. The Stop box names that path, while the
    // added server stays in memory unsaved.
    ASSERT_TRUE(std::filesystem::create_directory(ServerListFilePath()));
    CServerManagerDlg dialog;
    ShowWindow(dialog);
    Answers().ExpectDialog("CServerInfoDlg", IDOK, [](QDialog& info) {
        TypeInto(info, server_info_ids::kConnectionName, "Office");
        TypeInto(info, server_field_ids::kHost, "db1");
        ClickOn(info, server_info_ids::kOk);
    });
    Answers().ExpectMessageBox(QStringLiteral("Failed to save the saved connections to %1!")
                                   .arg(QString::fromStdString(ServerListFilePath())),
                               IDOK, MessageIcon::Stop);
    dialog.Command(CServerManagerDlg::kAddServer)->trigger();
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"Office"}));
}

TEST_F(CServerManagerDlgTest, MovesStayInMemoryUntilTheNextSave) {
    g_ServerList = {Server("A", 0), Server("B", 0), Server("C", 0)};
    ASSERT_EQ(SaveServerList(), 1);
    CServerManagerDlg dialog;
    ShowWindow(dialog);
    Select(dialog, 0);
    // Move Up on the first row and Move Down on the last change nothing. Two Move Downs take A
    // from row 0 to row 2.
    dialog.Command(CServerManagerDlg::kMoveUp)->trigger(); // the first row stays
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"A", "B", "C"}));
    dialog.Command(CServerManagerDlg::kMoveDown)->trigger();
    dialog.Command(CServerManagerDlg::kMoveDown)->trigger();
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"B", "C", "A"}));
    dialog.Command(CServerManagerDlg::kMoveDown)->trigger(); // the last row stays
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(Cell(dialog, 2, 0), "A");
    // The file keeps A, B, C until the Edit below saves, which writes the moved order.
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"A", "B", "C"}));

    Answers().ExpectDialog("CServerInfoDlg", IDOK,
                           [](QDialog& info) { ClickOn(info, server_info_ids::kOk); });
    dialog.Command(CServerManagerDlg::kEditServer)->trigger();
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"B", "C", "A"}));
}

// B's Add Server in the folder of all users, given as this program read it (one server, "shared");
// refusal: the box B is shown.
void AddServerToTheSharedList(CServerManagerDlg& dialog, const std::string& name,
                              const QString& refusal = {}) {
    // The info dialog's answer and any refusal box are both queued before the trigger that raises
    // them.
    Answers().ExpectDialog("CServerInfoDlg", IDOK, [name](QDialog& info) {
        TypeInto(info, server_info_ids::kConnectionName, QString::fromStdString(name));
        TypeInto(info, server_field_ids::kHost, "db");
        ClickOn(info, server_info_ids::kOk);
    });
    if (!refusal.isEmpty())
        Answers().ExpectMessageBox(refusal, IDOK, MessageIcon::Stop);
    dialog.Command(CServerManagerDlg::kAddServer)->trigger();
}

// The names in the rows of the dialog.
std::vector<std::string> RowNames(CServerManagerDlg& dialog) {
    auto* list = platform::ui::FindControl<QTableWidget>(&dialog, CServerManagerDlg::kServerList);
    std::vector<std::string> names;
    for (int row = 0; row < list->rowCount(); ++row)
        names.push_back(list->item(row, 0)->text().toStdString());
    return names;
}

// What B is told when another member changed the saved connections since B's program read them.
QString ChangedSinceReadText() {
    return QStringLiteral("Another program (another member of the group dvnsvc) has changed %1 "
                          "since Dorvane read it: the change is not saved. Dorvane uses the file "
                          "as it is now; make the change again to save it over that.")
        .arg(QString::fromStdString(ServerListFilePath()));
}

// In the folder of all users, which every member of the service's group writes: B's Add Server after
// member A added one keeps A's server, says that B's is not saved and shows the list as A left it;
// added again, B's server joins A's.
TEST_F(CServerManagerDlgTest, AddServerInTheFolderOfAllUsersNeverDropsAnotherMembersServer) {
    // The file is saved holding only "shared", and the edit begins from that read. Member A's
    // write then replaces the file. B's first add is refused, leaving the file byte-identical
    // while memory and rows take A's list. The second add, made from that list, is saved.
    g_ServerList = {Server("shared", 0)};
    ASSERT_EQ(SaveServerList(), 1);
    BeginSharedSettingsEdit(ReadSharedSettingsFiles());
    WriteWholeFile(ServerListFilePath(), ServerListFileBytes({Server("shared", 0), Server("A's", 0)}));
    const std::string theirs = ReadWholeFile(ServerListFilePath());

    CServerManagerDlg dialog;
    ShowWindow(dialog);
    AddServerToTheSharedList(dialog, "B's", ChangedSinceReadText());
    EXPECT_EQ(ReadWholeFile(ServerListFilePath()), theirs);
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"shared", "A's"}));
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"shared", "A's"}));

    AddServerToTheSharedList(dialog, "B's");
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"shared", "A's", "B's"}));
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"shared", "A's", "B's"}));
}

// A member's start notes the file before memory takes it: a change member A saved between the
// start's read and its note (the service may run, so the start holds no lock) is refused, not
// written over.
TEST_F(CServerManagerDlgTest, AChangeMadeWhileTheProgramStartsInTheFolderOfAllUsersIsNotWrittenOver) {
    g_ServerList = {Server("shared", 0)};
    ASSERT_EQ(SaveServerList(), 1);
    // The record of the files is taken before memory is loaded, and A's write lands between the
    // two. Beginning the edit with that earlier record makes A's change count as after the read.
    const SharedSettingsFiles readAs = ReadSharedSettingsFiles();
    ASSERT_EQ(ReadServerListXml(), 1);
    WriteWholeFile(ServerListFilePath(), ServerListFileBytes({Server("shared", 0), Server("A's", 0)}));
    const std::string theirs = ReadWholeFile(ServerListFilePath());
    BeginSharedSettingsEdit(readAs);

    CServerManagerDlg dialog;
    ShowWindow(dialog);
    AddServerToTheSharedList(dialog, "B's", ChangedSinceReadText());
    EXPECT_EQ(ReadWholeFile(ServerListFilePath()), theirs);
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"shared", "A's"}));
}

// While another runner holds the folder of all users (the service, or another member's program for
// the moment of its save) nothing is written, and B is told who holds it.
TEST_F(CServerManagerDlgTest, NothingIsWrittenWhileAnotherHoldsTheFolderOfAllUsers) {
    // %1 is the data folder, %2 the server-list file and %3 this process's id, since the lock is
    // taken here.
    const struct {
        const char* holder;
        const char* said;
    } cases[] = {
        {"dvnsvc", "The service runs the tasks of %1 now, as the account dvnsvc: the change is not saved. "
                   "Dorvane uses %2 as it is in the file now."},
        {"dorvane-edit", "Another program (dorvane-edit, process %3 of account root) holds the data folder "
                         "%1 now: the change "
                         "is not saved. "
                         "Dorvane uses %2 as it is in the file now."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        g_ServerList = {Server("shared", 0)};
        ASSERT_EQ(SaveServerList(), 1);
        BeginSharedSettingsEdit(ReadSharedSettingsFiles());
        const std::string before = ReadWholeFile(ServerListFilePath());
        // One holder per case, declared inside the loop.
        platform::RunnerLock holder;
        ASSERT_TRUE(holder.Acquire(DataFolderPath(), c.holder));
        CServerManagerDlg dialog;
        ShowWindow(dialog);
        AddServerToTheSharedList(dialog, "B's",
                                 QString::fromUtf8(c.said).arg(QString::fromStdString(DataFolderPath()),
                                                               QString::fromStdString(ServerListFilePath()),
                                                               QString::number(::getpid())));
        // The file is unchanged and the rows show only what it holds.
        EXPECT_EQ(ReadWholeFile(ServerListFilePath()), before);
        EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"shared"}));
    }
}

} // namespace
