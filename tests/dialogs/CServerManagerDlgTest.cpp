#include "DialogDriver.h"

#include "dialogs/CServerInfoDlg.h"
#include "dialogs/CServerManagerDlg.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "platform/ui/DialogResult.h"
#include "support/TempFolder.h"
#include "support/ui/UiTest.h"

#include <QAction>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace testsupport;
using platform::ui::IDNO;
using platform::ui::IDOK;
using platform::ui::IDYES;
using platform::ui::MessageIcon;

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
        m_savedDataFolder = g_strDataFolder;
        g_strDataFolder = data.Folder();
        g_ServerList.clear();
    }
    void TearDown() override {
        g_ServerList.clear();
        g_strDataFolder = m_savedDataFolder;
        UiTest::TearDown();
    }
    // The connection names the server-list file holds.
    std::vector<std::string> NamesInFile() {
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
        return list->item(row, column) ? list->item(row, column)->text() : QString();
    }
    static void Select(CServerManagerDlg& dialog, int row) {
        platform::ui::FindControl<QTableWidget>(&dialog, CServerManagerDlg::kServerList)->selectRow(row);
    }

    TempFolder data;

private:
    std::string m_savedDataFolder;
};

TEST_F(CServerManagerDlgTest, CommandsWithoutASelectionWarn) {
    CServerManagerDlg dialog;
    ShowWindow(dialog);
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
    EXPECT_EQ(g_ServerList[0].SERVER, "db2");
    EXPECT_EQ(Cell(dialog, 0, 1), "db2");
    EXPECT_EQ(NamesInFile().size(), 2u);

    // View stores nothing.
    Answers().ExpectDialog("CServerInfoDlg", IDOK,
                           [](QDialog& info) { ClickOn(info, server_info_ids::kOk); });
    dialog.Command(CServerManagerDlg::kViewServer)->trigger();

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
    dialog.Command(CServerManagerDlg::kMoveUp)->trigger(); // the first row stays
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"A", "B", "C"}));
    dialog.Command(CServerManagerDlg::kMoveDown)->trigger();
    dialog.Command(CServerManagerDlg::kMoveDown)->trigger();
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"B", "C", "A"}));
    dialog.Command(CServerManagerDlg::kMoveDown)->trigger(); // the last row stays
    EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(Cell(dialog, 2, 0), "A");
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"A", "B", "C"}));

    Answers().ExpectDialog("CServerInfoDlg", IDOK,
                           [](QDialog& info) { ClickOn(info, server_info_ids::kOk); });
    dialog.Command(CServerManagerDlg::kEditServer)->trigger();
    EXPECT_EQ(NamesInFile(), (std::vector<std::string>{"B", "C", "A"}));
}

} // namespace
