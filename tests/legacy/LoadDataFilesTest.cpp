/*
 * Tests that LoadSystemOptions and LoadServerList choose a reader by the first four bytes of their
 * file, and that a failed load leaves the value in memory as it was. Each case removes the file,
 * writes its bytes if it has any, sets a sentinel named "before", then loads. It then checks the
 * return code and the name that ends up in memory. The current-frame bytes come from a real save,
 * so they follow whatever the saver writes. A third test shows that option values the pages would
 * refuse come back as defaults on load, in both layouts.
 */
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

// Both loads write process-wide state, the options through SetSystemOptions and the servers into
// g_ServerList, so every test here shares and changes it.
class LoadDataFiles : public testsupport::DataFolderTest {
protected:
    // Resets both globals so that a value loaded by one test cannot satisfy the checks of the
    // next.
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
    // The current frame is produced by SaveSystemOptions itself rather than written by hand.
    ASSERT_EQ(SaveSystemOptions(), 1);
    const std::string current = testsupport::ReadWholeFile(SystemOptionsFilePath());

    // A null bytes means no file at all; username is what GetSystemOptions must return afterwards,
    // where "before" means the load left the options untouched.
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
        // Removes the file left by the previous case, so that the "missing file" case really finds
        // none.
        std::filesystem::remove(SystemOptionsFilePath());
        if (c.bytes)
            testsupport::WriteWholeFile(SystemOptionsFilePath(), *c.bytes);
        SSystemOptions before;
        before.USERNAME = "before";
        // A sentinel set before each load, so that a load which changes nothing shows as "before"
        // rather than as a default.
        SetSystemOptions(before);
        EXPECT_EQ(LoadSystemOptions(), c.result);
        EXPECT_EQ(GetSystemOptions().USERNAME, c.username);
    }
}

// The same pattern for the server list; a successful load replaces the whole list, a failed one
// keeps the single "before" entry.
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
        // Every case ends with exactly one server, so a successful load replaces the list rather
        // than appending to "before".
        ASSERT_EQ(g_ServerList.size(), 1u);
        EXPECT_EQ(g_ServerList[0].CONNECTION_NAME, c.name);
    }
}

// Options files are written by every account of a shared data folder: a value the options pages
// would refuse is taken as its default when the file is loaded, in either layout, and the rest as
// stored. A plain key as the hot key would be taken from every program of the desktop.
TEST_F(LoadDataFiles, OptionsTakeNoValueThePagesWouldRefuse) {
    SSystemOptions stored;
    stored.USERNAME = "kept";
    stored.VIRTUAL_KEY_CODE = 0x45; // E, without Ctrl, Alt or Super
    stored.MODIFIERS = 1;           // Shift
    stored.LOG_SIZE = 1;
    stored.LOG_MAX_SIZE = 0;
    stored.BACKUP_FOLDER = "relative/";
    stored.EMAIL_SCRIPT_URL = "file:///etc/shadow";
    stored.DATE_FORMAT = 9;
    stored.TIME_FORMAT = 0;
    // A default-constructed options value, which is what every refused field is expected to
    // become.
    const SSystemOptions defaults;
    // Runs once writing the older layout with the test writer, and once saving the current frame
    // through SaveSystemOptions.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older layout" : "current frame");
        std::filesystem::remove(SystemOptionsFilePath());
        if (older) {
            testsupport::WriteWholeFile(SystemOptionsFilePath(), legacytest::OptionsFile(stored));
        } else {
            SetSystemOptions(stored);
            ASSERT_EQ(SaveSystemOptions(), 1);
        }
        // Clears memory before loading, so "kept" can only have come from the file.
        SetSystemOptions(SSystemOptions());
        ASSERT_EQ(LoadSystemOptions(), 1);
        const SSystemOptions loaded = GetSystemOptions();
        // The accepted field proves that the rest of the file was read as stored while the refused
        // fields fell back to defaults.
        EXPECT_EQ(loaded.USERNAME, "kept");
        EXPECT_EQ(loaded.VIRTUAL_KEY_CODE, defaults.VIRTUAL_KEY_CODE);
        EXPECT_EQ(loaded.MODIFIERS, defaults.MODIFIERS);
        EXPECT_EQ(loaded.LOG_SIZE, defaults.LOG_SIZE);
        EXPECT_EQ(loaded.LOG_MAX_SIZE, defaults.LOG_MAX_SIZE);
        EXPECT_EQ(loaded.BACKUP_FOLDER, defaults.BACKUP_FOLDER);
        EXPECT_EQ(loaded.EMAIL_SCRIPT_URL, defaults.EMAIL_SCRIPT_URL);
        EXPECT_EQ(loaded.DATE_FORMAT, defaults.DATE_FORMAT);
        EXPECT_EQ(loaded.TIME_FORMAT, defaults.TIME_FORMAT);
    }
}
