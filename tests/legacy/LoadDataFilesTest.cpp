#include "legacy/LoadDataFiles.h"
#include "model/DataFileKinds.h"
#include "model/Globals.h"
#include "model/ServerElements.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsElements.h"
#include "model/SystemOptionsFile.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/LegacyFileWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::ElementsText;

namespace {

class LoadDataFiles : public testsupport::DataFolderTest {
protected:
    void TearDown() override {
        SetSystemOptions(SSystemOptions());
        g_ServerList.clear();
    }
};

} // namespace

// By the first four bytes: the current frame is read; anything else goes to the older reader, which
// takes the older layout only.
TEST_F(LoadDataFiles, OptionsByTheirFirstFourBytes) {
    SSystemOptions older;
    older.USERNAME = "older";
    SSystemOptions saved;
    saved.USERNAME = "saved";
    SetSystemOptions(saved);
    ASSERT_EQ(SaveSystemOptions(), 1);
    const std::string current = testsupport::ReadWholeFile(SystemOptionsFilePath());

    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        int result;
        std::string username;
    } cases[] = {
        {"missing file", std::nullopt, 0, "before"},
        {"current frame", current, 1, "saved"},
        {"older options layout", legacytest::OptionsFile(older), 1, "older"},
        {"older options layout cut short", legacytest::OptionsFile(older).substr(0, 20), 0, "before"},
        {"task list signature", std::string("\xBA\xAE\xDF\xBF", 4) + std::string(300, '\0'), 0, "before"},
        {"three bytes", std::string("\xC7\xFE\xBD"), 0, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(SystemOptionsFilePath());
        if (c.bytes)
            testsupport::WriteWholeFile(SystemOptionsFilePath(), *c.bytes);
        SSystemOptions before;
        before.USERNAME = "before";
        SetSystemOptions(before);
        EXPECT_EQ(LoadSystemOptions(), c.result);
        EXPECT_EQ(GetSystemOptions().USERNAME, c.username);
    }
}

TEST_F(LoadDataFiles, ServerListByItsFirstFourBytes) {
    SMySQLServer older;
    older.CONNECTION_NAME = "older";
    SMySQLServer server;
    server.CONNECTION_NAME = "saved";
    g_ServerList = {server};
    ASSERT_EQ(SaveServerList(), 1);
    const std::string current = testsupport::ReadWholeFile(ServerListFilePath());

    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        int result;
        std::string name;
    } cases[] = {
        {"missing file", std::nullopt, 0, "before"},
        {"current frame", current, 1, "saved"},
        {"older server list layout",
         std::string("\x9A\xFE\xBD\xDA") + legacytest::ServerListRecord(0xDABDFE9A, older), 1, "older"},
        {"damaged older server list", std::string("\x9A\xFE\xBD\xDA") + "records", 0, "before"},
        {"empty file", std::string(), 0, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(ServerListFilePath());
        if (c.bytes)
            testsupport::WriteWholeFile(ServerListFilePath(), *c.bytes);
        SMySQLServer before;
        before.CONNECTION_NAME = "before";
        g_ServerList = {before};
        EXPECT_EQ(LoadServerList(), c.result);
        ASSERT_EQ(g_ServerList.size(), 1u);
        EXPECT_EQ(g_ServerList[0].CONNECTION_NAME, c.name);
    }
}
