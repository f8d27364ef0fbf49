// The older options file and the three older server lists.

#include "LegacyTestFiles.h"
#include "legacy/LegacyFormats.h"
#include "model/LoginPasswordHash.h"
#include "model/ServerElements.h"
#include "model/ServerListFile.h"
#include "model/SystemOptionsElements.h"
#include "model/SystemOptionsFile.h"

using namespace legacytest;
using testsupport::ElementsText;

namespace {

// Fixture for the older options file and server lists, whose readers change process-wide state;
// TearDown puts back default options and an empty server list so no test sees what another one
// loaded.
class LegacyOptionsAndServers : public LegacyFilesTest {
protected:
    void TearDown() override {
        SetSystemOptions(SSystemOptions());
        g_ServerList.clear();
    }
};

// Options with fields set away from their defaults, so a field the reader skipped or put in the
// wrong place would show up in the element comparison.
SSystemOptions StoredOptions() {
    SSystemOptions o;
    o.USERNAME = "admin";
    // The literal is split in two because a hex escape takes every hex digit that follows it, and
    // 'c' is a hex digit; written as one literal, "\xE9c" would be a single out-of-range escape.
    o.PASSWORD = "se\xE9"
                 "cret";
    o.RUN_BY_START = 1;
    o.VIRTUAL_KEY_CODE = 0x1234;
    o.MODIFIERS = 0xFFFF;
    o.DATE_FORMAT = 3;
    o.TIME_FORMAT = 2;
    o.TIP_INDEX = -1;
    o.TIP_START_UP = 0;
    o.BACKUP_FOLDER = "C:\\Backups\\";
    o.DISABLE_SHUTDOWN = 1;
    o.LOG_SIZE = 1;
    o.LOG_MAX_SIZE = 2048;
    o.NOT_ASK_AUTO_RUN = 1;
    o.DISPLAY_TASK_PERCENTAGE = 1;
    // The URL holds '&', which the save writes escaped, so this field is also compared after that
    // escaping.
    o.EMAIL_SCRIPT_URL = "http://example.invalid/email.php?a=1&b=2";
    return o;
}

// The options in memory before a load: different from the stored ones in every field.
SSystemOptions OptionsBefore() {
    // WORK_FOR_USER is not in the options file, so the value 5 must survive a load; the first test
    // relies on this when it builds its expected options.
    SSystemOptions o;
    o.USERNAME = "before";
    o.TIP_INDEX = 3;
    o.WORK_FOR_USER = 5;
    return o;
}

SMySQLServer Named(const std::string& name, const std::string& host) {
    SMySQLServer s;
    s.CONNECTION_NAME = name;
    s.SERVER = host;
    return s;
}

// Builds a file of the given signature followed by the records back to back, with no record count.
std::string ServerList(std::uint32_t signature, const std::vector<SMySQLServer>& servers) {
    std::string bytes = LegacyBytes().U32(signature).Bytes();
    for (const SMySQLServer& server : servers)
        bytes += ServerListRecord(signature, server);
    return bytes;
}

} // namespace

TEST_F(LegacyOptionsAndServers, OptionsFileTakesEveryStoredField) {
    const SSystemOptions stored = StoredOptions();
    // Bytes after the last field are ignored, and the read still succeeds.
    Write("opt_pro.dll", OptionsFile(stored) + "not read");
    SetSystemOptions(OptionsBefore());
    ASSERT_EQ(ReadSystemOptionsLegacy(), 1);
    const SSystemOptions read = GetSystemOptions();
    EXPECT_TRUE(IsLoginPasswordHash(read.PASSWORD)) << "the login password is held as its hash only";
    EXPECT_TRUE(CheckLoginPassword(stored.PASSWORD, read.PASSWORD));
    // The stored password without its non-ASCII byte must not match the hash, which shows that
    // every byte of the password reaches it.
    EXPECT_FALSE(CheckLoginPassword("secret", read.PASSWORD));
    // Expected equals stored except for the field missing from the file and the password, which is
    // checked above and taken from the result.
    SSystemOptions expected = stored;
    expected.WORK_FOR_USER = 5; // not in the file
    expected.PASSWORD = read.PASSWORD;
    EXPECT_EQ(ElementsText(read), ElementsText(expected));

    // An empty password must stay empty rather than become the hash of an empty string.
    SSystemOptions noLogin = stored;
    noLogin.PASSWORD.clear();
    Write("opt_pro.dll", OptionsFile(noLogin));
    ASSERT_EQ(ReadSystemOptionsLegacy(), 1);
    EXPECT_EQ(GetSystemOptions().PASSWORD, "") << "no login password stays none";
}

// A file that ends anywhere before its last byte, another signature, or a bad text length: the
// options stay as they were.
TEST_F(LegacyOptionsAndServers, DamagedOptionsFilesChangeNothing) {
    const std::string whole = OptionsFile(StoredOptions());
    std::vector<std::string> damaged;
    // Every prefix from 0 bytes up to one byte short of the whole file.
    for (std::size_t size = 0; size < whole.size(); ++size)
        damaged.push_back(whole.substr(0, size));
    damaged.push_back(LegacyBytes().U32(0xBFDFAEBA).Raw(whole.substr(4)).Bytes());
    // Bytes 4 to 7 are the first text length, right after the signature: -1 is negative and 100000
    // runs past the end.
    damaged.push_back(whole.substr(0, 4) + LegacyBytes().I32(-1).Bytes() + whole.substr(8));
    damaged.push_back(whole.substr(0, 4) + LegacyBytes().I32(100000).Bytes() + whole.substr(8));
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        Write("opt_pro.dll", bytes);
        SetSystemOptions(OptionsBefore());
        EXPECT_EQ(ReadSystemOptionsLegacy(), 0);
        EXPECT_EQ(ElementsText(GetSystemOptions()), ElementsText(OptionsBefore()));
    }
    // A missing file returns 0, just as a damaged one does.
    std::filesystem::remove(m_dir.File("opt_pro.dll"));
    EXPECT_EQ(ReadSystemOptionsLegacy(), 0);
}

// The layouts by signature: the oldest (key A, no name, no new-database flag, no character set),
// the next (key B, with name and new-database flag), the latest (with the character set). A server
// without a name is named after its host.
TEST_F(LegacyOptionsAndServers, ServerListsOfTheThreeLayouts) {
    SMySQLServer full = Named("named", "db.example");
    full.PORT = 3310;
    full.USERNAME = "admin";
    full.PASSWORD = "pw";
    full.DATABASE = "shop";
    full.COMMENT = "comment";
    full.SAVE_PWD = 1;
    full.COMPRESSION = 1;
    full.SSL = 1;
    full.NEW_DATABASE = 1;
    full.CHAR_SET = "utf8";
    // The cipher is not written to the list, so the expected server clears SSL_OPTIONS further
    // down.
    full.SSL_OPTIONS.CIPHER = "never stored";
    const SMySQLServer unnamed = Named("", "other.example");

    struct Case {
        std::uint32_t signature;
        std::string firstName;
        std::uint8_t newDatabase;
        std::string charSet;
    } cases[] = {
        {kServerListWithComment, "db.example", 0, ""},
        {kServerListWithName, "named", 1, ""},
        {kServerListWithCharSet, "named", 1, "utf8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        Write("myserver.dll", ServerList(c.signature, {full, unnamed}));
        // A one-entry list before each load shows that a successful read replaces it and does not
        // append to it.
        g_ServerList = {Named("before", "x")};
        ASSERT_EQ(ReadServerListLegacy(), 1);
        ASSERT_EQ(g_ServerList.size(), 2u);
        SMySQLServer expected = full;
        expected.CONNECTION_NAME = c.firstName;
        expected.NEW_DATABASE = c.newDatabase;
        expected.CHAR_SET = c.charSet;
        expected.SSL_OPTIONS = {};
        EXPECT_EQ(ElementsText(g_ServerList[0]), ElementsText(expected));
        // The second server has no name, so it is named after its host; in the oldest layout this
        // applies to the first server too.
        EXPECT_EQ(g_ServerList[1].CONNECTION_NAME, "other.example");
    }
}

// The latest layout spelled out byte by byte: the character set lies between the database and the
// comment.
TEST_F(LegacyOptionsAndServers, CharacterSetComesBeforeTheComment) {
    const std::uint8_t key = kLegacyKeyB;
    LegacyBytes bytes;
    // Field order: name, host, port, user, password, database, character set, comment, then four
    // flag bytes, of which the first and third are checked as SAVE_PWD and SSL.
    bytes.U32(0xDABDFE9A).Text("name", key).Text("host", key).U32(3306).Text("user", key).Text("pw", key);
    bytes.Text("db", key).Text("utf8", key).Text("", key).Byte(1).Byte(0).Byte(1).Byte(0);
    Write("myserver.dll", bytes.Bytes());
    ASSERT_EQ(ReadServerListLegacy(), 1);
    ASSERT_EQ(g_ServerList.size(), 1u);
    EXPECT_EQ(g_ServerList[0].CHAR_SET, "utf8");
    EXPECT_EQ(g_ServerList[0].COMMENT, "");
    EXPECT_EQ(g_ServerList[0].SAVE_PWD, 1);
    EXPECT_EQ(g_ServerList[0].SSL, 1);
}

TEST_F(LegacyOptionsAndServers, ServerListsThatAreNotRead) {
    const std::string two = ServerList(kServerListWithCharSet, {Named("a", "a"), Named("b", "b")});
    const std::size_t firstRecord = ServerListRecord(kServerListWithCharSet, Named("a", "a")).size();
    struct Case {
        std::string what;
        std::string bytes;
        int result;
        std::size_t servers; // after the load; 1 is the list from before
    } cases[] = {
        {"signature alone", two.substr(0, 4), 1, 0},
        {"task list of the latest layout", ServerList(0xEABCFEA8, {Named("a", "a")}), 0, 1},
        {"empty file", "", 0, 1},
        {"text length past the end", two.substr(0, 4) + LegacyBytes().I32(1000).Bytes() + two.substr(8), 0,
         1},
    };
    // Copied into a vector so the generated cut-off cases can be added after the fixed ones.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Every end inside the second record: the complete first record is not taken either.
    for (std::size_t size = 4 + firstRecord + 1; size < two.size(); ++size)
        all.push_back({"cut at " + std::to_string(size), two.substr(0, size), 0, 1});
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        Write("myserver.dll", c.bytes);
        g_ServerList = {Named("before", "x")};
        EXPECT_EQ(ReadServerListLegacy(), c.result);
        ASSERT_EQ(g_ServerList.size(), c.servers);
        // One server after a failed load is the list from before, and it must be unchanged.
        if (c.servers == 1) {
            EXPECT_EQ(g_ServerList[0].CONNECTION_NAME, "before");
        }
    }
}
