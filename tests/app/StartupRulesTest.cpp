#include "app/FrameRules.h"
#include "app/LoginCheck.h"
#include "app/StartupFolders.h"
#include "model/AppFolders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::ui::ServiceState;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

namespace {

struct ServiceModeCase {
    ServiceState probe;
    const char* lockHolder;
    bool serviceMode;
};

TEST(StartupRules, ServiceModeComesFromTheProbeOrTheServicesRunnerLock) {
    const ServiceModeCase cases[] = {
        {ServiceState::Running, "", true},
        {ServiceState::Starting, "", true},
        {ServiceState::Stopping, "", false},
        {ServiceState::Stopped, "dvnsvc", true},
        {ServiceState::NotInstalled, "dvnsvc", true},
        {ServiceState::Unknown, "dorvane", false},
        {ServiceState::Failed, "", false},
    };
    for (const ServiceModeCase& c : cases)
        EXPECT_EQ(IsServiceModeDetected({c.probe, {}, {}}, c.lockHolder), c.serviceMode)
            << int(c.probe) << " " << c.lockHolder;
}

TEST(StartupRules, TheAutoRunQuestionComesOnlyWhenNothingSaysNo) {
    struct Case {
        std::uint8_t notAsk, runByStart;
        bool serviceMode, asks;
    } const cases[] = {{0, 0, false, true}, {1, 0, false, false}, {0, 1, false, false}, {0, 0, true, false}};
    for (const Case& c : cases) {
        SSystemOptions options;
        options.NOT_ASK_AUTO_RUN = c.notAsk;
        options.RUN_BY_START = c.runByStart;
        EXPECT_EQ(ShouldAskAutoRun(options, c.serviceMode), c.asks);
    }
}

TEST(StartupRules, TheDefaultHotKeyIsCtrlAltM) {
    const auto key = HotKeyOfOptions(SSystemOptions{});
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key(), Qt::Key_M);
    EXPECT_EQ(key->keyboardModifiers(), Qt::ControlModifier | Qt::AltModifier);
    SSystemOptions none;
    none.VIRTUAL_KEY_CODE = 0;
    EXPECT_FALSE(HotKeyOfOptions(none));
}

TEST(LoginPassword, HashesAreSaltedAndEmptyStaysEmpty) {
    const std::string first = HashLoginPassword("secret");
    const std::string second = HashLoginPassword("secret");
    EXPECT_TRUE(IsLoginPasswordHash(first)) << first;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("secret"), std::string::npos);
    EXPECT_EQ(HashLoginPassword(""), "");
    SSystemOptions options;
    EXPECT_FALSE(IsLoginConfigured(options));
    options.PASSWORD = first;
    EXPECT_TRUE(IsLoginConfigured(options));
    EXPECT_EQ(CheckLogin(options, "", "secret"), LoginResult::Accepted);
    options.PASSWORD = second;
    EXPECT_EQ(CheckLogin(options, "", "secret"), LoginResult::Accepted);
    EXPECT_EQ(CheckLogin(options, "", "Secret"), LoginResult::Refused);
}

// --- the data folder ---------------------------------------------------------------------------

class DataFolderChoice : public testing::Test {
protected:
    StartupFolders Folders() const {
        const StartupFolders folders{m_root.Folder() + "program/", m_root.Folder() + "user/",
                                     m_root.Folder() + "common/"};
        std::filesystem::create_directories(folders.user);
        std::filesystem::create_directories(folders.common);
        return folders;
    }
    testsupport::TempFolder m_root;
};

TEST_F(DataFolderChoice, TheMarkerChoosesTheBase) {
    struct Case {
        int marker; // -1: no marker
        bool common;
    } const cases[] = {{-1, false}, {0, false}, {1, true}, {7, true}};
    for (const Case& c : cases) {
        testsupport::TempFolder root;
        const StartupFolders folders{"", root.Folder() + "user/", root.Folder() + "common/"};
        std::filesystem::create_directories(folders.user);
        std::filesystem::create_directories(folders.common);
        if (c.marker >= 0) {
            ASSERT_TRUE(WriteWorkForMarker(folders.common, c.marker));
        }
        const FolderChoice choice = SettleDataFolder(folders);
        ASSERT_TRUE(choice.ok);
        EXPECT_EQ(choice.dataFolder, DataFolderBelow(c.common ? folders.common : folders.user)) << c.marker;
        EXPECT_EQ(choice.workForUser, c.marker < 0 ? 0 : c.marker);
        EXPECT_EQ(choice.allUsers, c.common) << c.marker;
        for (const char* sub : {"Data", "Logs", "History"})
            EXPECT_TRUE(std::filesystem::is_directory(choice.dataFolder + sub));
        EXPECT_TRUE(choice.notice.isEmpty());
    }
}

TEST_F(DataFolderChoice, CopiesNeverOverwriteAndTheOlderUserFolderWins) {
    const StartupFolders folders = Folders();
    std::filesystem::create_directories(folders.program);
    std::filesystem::create_directories(folders.user + "Dorvane");
    WriteWholeFile(folders.program + "tasks_pro.tsk", "program tasks");
    WriteWholeFile(folders.program + "myserver.dll", "program servers");
    WriteWholeFile(folders.user + "Dorvane/myserver.dll", "older servers");
    ASSERT_TRUE(CreateDataFolderBelow(folders.user));
    const std::string data = DataFolderBelow(folders.user);
    WriteWholeFile(data + "tasks_pro.tsk", "current tasks");

    const FolderChoice choice = SettleDataFolder(folders);
    ASSERT_TRUE(choice.ok);
    EXPECT_EQ(ReadWholeFile(data + "tasks_pro.tsk"), "current tasks");
    EXPECT_EQ(ReadWholeFile(data + "myserver.dll"), "older servers");
}

TEST_F(DataFolderChoice, AnExistingBaseNoteIsRewrittenAndNoneIsMade) {
    StartupFolders folders = Folders();
    std::filesystem::create_directories(folders.program);
    SettleDataFolder(folders);
    EXPECT_FALSE(std::filesystem::exists(folders.program + "appdata.ini"));
    WriteWholeFile(folders.program + "appdata.ini", "an old path that is longer");
    SettleDataFolder(folders);
    EXPECT_EQ(ReadWholeFile(folders.program + "appdata.ini"), folders.user);
}

} // namespace
