// The options and the saved connections of the folder of all users, which every member of the
// service's group writes: this program (member B) saves only what it changed, only over the file as
// it read it; a change another member (A) saved meanwhile stays, and B is told that its own change
// is not saved and sees A's. An account's own folder is written as it always was.

#include "DialogDriver.h"

#include "dialogs/CServerInfoDlg.h"
#include "dialogs/CServerManagerDlg.h"
#include "dialogs/CSystemOptionsSheet.h"
#include "dialogs/RunSystemOptions.h"
#include "dialogs/SystemOptionsRules.h"
#include "model/AppFolders.h"
#include "model/DataFolder.h"
#include "model/Globals.h"
#include "model/ServerListFile.h"
#include "model/SharedSettingsEdit.h"
#include "model/SystemOptionsFile.h"
#include "platform/RunnerLock.h"
#include "platform/ui/DialogResult.h"
#include "support/TempFolder.h"
#include "support/ui/FakeDesktopServices.h"
#include "support/ui/UiTest.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testsupport;
using platform::ui::IDOK;
using platform::ui::MessageIcon;

SMySQLServer Server(const std::string& name) {
    SMySQLServer server;
    server.CONNECTION_NAME = name;
    server.SERVER = name + ".example.org";
    return server;
}

class SharedSettings : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_savedOptions = GetSystemOptions();
        m_savedDataFolder = g_strDataFolder;
        folders = {userHome.Folder(), commonHome.Folder(), configHome.Folder() + "Dorvane/"};
        ASSERT_TRUE(CreateDataFolderBelow(folders.userBase));
        g_strDataFolder = DataFolderBelow(folders.userBase);
        SSystemOptions options;
        options.BACKUP_FOLDER = data.Folder();
        SetSystemOptions(options);
        g_ServerList = {Server("shared")};
        ASSERT_EQ(SaveSystemOptions(), 1);
        ASSERT_EQ(SaveServerList(), 1);
    }
    void TearDown() override {
        EndSharedSettingsEdit();
        g_ServerList.clear();
        SetSystemOptions(m_savedOptions);
        g_strDataFolder = m_savedDataFolder;
        UiTest::TearDown();
    }

    // Member A saves the options with change applied to the ones B read.
    static void OtherMemberSavesOptions(const std::function<void(SSystemOptions&)>& change) {
        SSystemOptions theirs = GetSystemOptions();
        change(theirs);
        ASSERT_EQ(WriteSystemOptionsFile(SystemOptionsFilePath(), theirs), 1);
    }
    static void OtherMemberSavesServers(const std::vector<SMySQLServer>& servers) {
        WriteWholeFile(ServerListFilePath(), ServerListFileBytes(servers));
    }

    // B's Options command, the date format set to year-month-day or left as it is.
    void RunOptions(bool setDateFormat, const QString& refusal = {}) {
        Answers().ExpectDialog("CSystemOptionsSheet", IDOK, [setDateFormat, refusal](QDialog& dialog) {
            auto& sheet = static_cast<CSystemOptionsSheet&>(dialog);
            if (setDateFormat)
                ClickOn(*sheet.GetPage(0), system_options_ids::kDateFormat3);
            sheet.PressOk();
            if (!refusal.isEmpty())
                Answers().ExpectMessageBox(refusal, IDOK, MessageIcon::Stop);
        });
        RunSystemOptions(nullptr, services.services, folders);
    }

    static QString ChangedElsewhere(const std::string& path) {
        return QStringLiteral(
                   "Another program (another member of the group dvnsvc) has changed %1 since Dorvane "
                   "read it: the change is not saved. Dorvane uses the file as it is now; make the "
                   "change again to save it over that.")
            .arg(QString::fromStdString(path));
    }

    static std::vector<std::string> NamesOf(const std::vector<SMySQLServer>& servers) {
        std::vector<std::string> names;
        for (const SMySQLServer& server : servers)
            names.push_back(server.CONNECTION_NAME);
        return names;
    }

    // B's Add Server; refusal: the box B is shown then.
    static void AddServer(CServerManagerDlg& dialog, const std::string& name, const QString& refusal = {}) {
        Answers().ExpectDialog("CServerInfoDlg", IDOK, [name](QDialog& info) {
            TypeInto(info, server_info_ids::kConnectionName, QString::fromStdString(name));
            TypeInto(info, server_field_ids::kHost, QStringLiteral("db"));
            ClickOn(info, server_info_ids::kOk);
        });
        if (!refusal.isEmpty())
            Answers().ExpectMessageBox(refusal, IDOK, MessageIcon::Stop);
        dialog.Command(CServerManagerDlg::kAddServer)->trigger();
    }

    static std::vector<std::string> RowNames(CServerManagerDlg& dialog) {
        auto* list = platform::ui::FindControl<QTableWidget>(&dialog, CServerManagerDlg::kServerList);
        std::vector<std::string> names;
        for (int row = 0; row < list->rowCount(); ++row)
            names.push_back(list->item(row, 0)->text().toStdString());
        return names;
    }

    TempFolder userHome, commonHome, configHome, data;
    OptionsBaseFolders folders;
    FakeDesktopServices services;

private:
    SSystemOptions m_savedOptions;
    std::string m_savedDataFolder;
};

TEST_F(SharedSettings, OptionsAreSavedOnlyWhenChangedAndNeverOverAnotherMembersChange) {
    struct Case {
        const char* name;
        bool sharedFolder;
        bool otherMemberSetsALogin;
        bool thisProgramSetsADateFormat;
    };
    const Case cases[] = {
        {"B changes nothing, nor does anyone else", true, false, false},
        {"B changes nothing after A's login", true, true, false},
        {"B sets a date format after A's login", true, true, true},
        {"B sets a date format, nobody else changed anything", true, false, true},
        {"an account's own folder: B's date format is written whatever is there", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SSystemOptions read = GetSystemOptions();
        read.DATE_FORMAT = DateFormat::MonthDayYear;
        read.USERNAME.clear();
        SetSystemOptions(read);
        ASSERT_EQ(SaveSystemOptions(), 1);
        EndSharedSettingsEdit();
        if (c.sharedFolder)
            BeginSharedSettingsEdit();
        if (c.otherMemberSetsALogin)
            OtherMemberSavesOptions([](SSystemOptions& o) { o.USERNAME = "shared login"; });
        const std::string before = ReadWholeFile(SystemOptionsFilePath());

        const bool refused = c.sharedFolder && c.otherMemberSetsALogin && c.thisProgramSetsADateFormat;
        RunOptions(c.thisProgramSetsADateFormat,
                   refused ? ChangedElsewhere(SystemOptionsFilePath()) : QString());

        const SSystemOptions inMemory = GetSystemOptions();
        ASSERT_EQ(ReadSystemOptionsXml(), 1);
        const SSystemOptions inFile = GetSystemOptions();
        SetSystemOptions(inMemory);
        if (!c.thisProgramSetsADateFormat || refused) {
            EXPECT_EQ(ReadWholeFile(SystemOptionsFilePath()), before) << "nothing is written";
        } else {
            EXPECT_EQ(inFile.DATE_FORMAT, DateFormat::YearMonthDay);
        }
        if (c.sharedFolder && c.otherMemberSetsALogin) {
            EXPECT_EQ(inFile.USERNAME, "shared login");
            // B now holds the options as A left them, and a change made again is saved over them.
            EXPECT_EQ(inMemory.USERNAME, refused ? "shared login" : "");
            if (refused) {
                EXPECT_EQ(inMemory.DATE_FORMAT, DateFormat::MonthDayYear);
                RunOptions(true);
                ASSERT_EQ(ReadSystemOptionsXml(), 1);
                EXPECT_EQ(GetSystemOptions().USERNAME, "shared login");
                EXPECT_EQ(GetSystemOptions().DATE_FORMAT, DateFormat::YearMonthDay);
            }
        }
    }
}

// Tools > MySQL Servers: B's Add Server after A added one keeps A's server, says that B's is not
// saved and shows the list as A left it; added again, B's server joins A's.
TEST_F(SharedSettings, AddServerNeverDropsAnotherMembersServer) {
    BeginSharedSettingsEdit();
    OtherMemberSavesServers({Server("shared"), Server("A's")});
    const std::string theirs = ReadWholeFile(ServerListFilePath());

    CServerManagerDlg dialog;
    ShowWindow(dialog);
    AddServer(dialog, "B's", ChangedElsewhere(ServerListFilePath()));
    EXPECT_EQ(ReadWholeFile(ServerListFilePath()), theirs);
    EXPECT_EQ(NamesOf(g_ServerList), (std::vector<std::string>{"shared", "A's"}));
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"shared", "A's"}));

    AddServer(dialog, "B's");
    const std::vector<SMySQLServer> inMemory = g_ServerList;
    ASSERT_EQ(ReadServerListXml(), 1);
    EXPECT_EQ(NamesOf(g_ServerList), (std::vector<std::string>{"shared", "A's", "B's"}));
    g_ServerList = inMemory;
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"shared", "A's", "B's"}));
}

// While another runner holds the folder (the service, a moment's save of another member), nothing is
// written and B is told who holds it.
TEST_F(SharedSettings, NothingIsWrittenWhileAnotherHoldsTheFolder) {
    BeginSharedSettingsEdit();
    const std::string before = ReadWholeFile(ServerListFilePath());
    platform::RunnerLock service;
    ASSERT_TRUE(service.Acquire(g_strDataFolder, "dvnsvc"));
    CServerManagerDlg dialog;
    ShowWindow(dialog);
    AddServer(
        dialog, "B's",
        QStringLiteral("The service runs the tasks of %1 now, as the account dvnsvc: the change is not "
                       "saved. Dorvane uses %2 as it is in the file now.")
            .arg(QString::fromStdString(g_strDataFolder), QString::fromStdString(ServerListFilePath())));
    EXPECT_EQ(ReadWholeFile(ServerListFilePath()), before);
    EXPECT_EQ(RowNames(dialog), (std::vector<std::string>{"shared"}));
}

} // namespace
