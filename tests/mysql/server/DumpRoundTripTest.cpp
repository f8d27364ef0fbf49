// Whole dumps of tables, replayed by the standard client or executed on another connection, must
// give back every table byte for byte.

#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpDatabase.h"
#include "mysql/DumpHeader.h"
#include "mysql/DumpTableRows.h"
#include "mysql/DumpTableStructure.h"
#include "mysql/ListTablesAndViews.h"

#include "engine/CTaskRunLog.h"
#include "engine/DumpSettingsForRun.h"
#include "support/ColumnKinds.h"
#include "support/DumpCapture.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using testsupport::DumpCapture;
using testsupport::ScratchDatabase;
using testsupport::TableChecksums;
using testsupport::TestServer;

namespace {

// The layout of a dump (DumpLayout.h) for the tables of one database: header, database section,
// each table's structure and rows, footer.
bool DumpTables(TestServer& server, CSqlConnection* destination, CDumpFile* file, const std::string& database,
                const std::string& target, const SBackupOptions& options,
                const SBufferOptions& buffer = SBufferOptions()) {
    // The run's server record, and the version read at 578, feed both character-set detection and
    // table listing.
    const SMySQLServer record = testsupport::ServerRecordFor(server);
    auto source = testsupport::ConnectTo(server);
    const unsigned long version = source->ServerVersion();
    CTaskItem task;
    CTaskRunLog runLog(task);
    bool ok = true;
    SDumpRun run;
    run.server = record;
    run.options = options;
    run.buffer = buffer;
    // A fixed run time keeps the dump text from depending on the clock.
    run.runTime = platform::DateTime::FromParts(2024, 1, 2);
    // SET_NAMES counts only when it is exactly 1; otherwise serverCharset stays empty. The header
    // reads it, so it is detected before DumpHeader is called.
    run.serverCharset =
        options.SET_NAMES == 1 ? DetectAndSetCharset(*source, 0, version, record.CHAR_SET) : "";
    SDumpSettings dump = DumpSettingsForRun(run, source.get(), file, destination, runLog, nullptr);
    dump.database = database;
    dump.targetDatabase = target;
    // The return values of the header and footer are not checked here; failures reach the test
    // through the task log checked at 613.
    DumpHeader(dump);
    EXPECT_TRUE(source->SelectDb(database));
    // After the database is selected, DetectAndSetCharset is called again with 1 instead of 0, on
    // the same server record character set.
    if (options.SET_NAMES == 1)
        DetectAndSetCharset(*source, 1, version, record.CHAR_SET);
    std::vector<STableInfo> tables;
    ListTablesAndViews(*source, version, database, tables);
    // Marking every listed entry Whole selects all rows of every table.
    for (STableInfo& table : tables)
        table.SELECTED = Selected::Whole;
    // The && short-circuits, so LockTablesForRead runs only when LOCK_TABLES is exactly 1; locked
    // records whether UnlockTables must be called at 610.
    const bool locked = options.LOCK_TABLES == 1 && LockTablesForRead(dump, tables);
    // Placing the call before && ok means DumpCreateDatabase always runs, even if ok were already
    // false.
    ok = DumpCreateDatabase(dump) && ok;
    for (const STableInfo& table : tables) {
        // Views are listed too but skipped, so only base tables get structure and rows.
        if (table.TABLE_TYPE != TableType::Table)
            continue;
        bool tableOk = DumpTableStructure(dump, table.TABLE_NAME);
        // Rows are dumped only when the structure succeeded; ok is still combined after the test,
        // so a failed table does not stop the remaining tables.
        tableOk = tableOk && DumpTableRows(dump, table.TABLE_NAME);
        EXPECT_TRUE(tableOk) << table.TABLE_NAME;
        ok = ok && tableOk;
    }
    if (locked)
        UnlockTables(*source);
    DumpFooter(dump);
    // Any logged line fails the test, so errors that do not change a return value still show up.
    for (const STaskLogItem& line : task.GetPendingLog())
        ADD_FAILURE() << line.INFORMATION;
    return ok;
}

// Replays a dump file of database into a new scratch database and compares every table.
void ExpectFileRoundTrip(TestServer& server, const std::string& database, const SBackupOptions& options,
                         const std::string& label) {
    // Each call replays into its own new copy, so the variants in
    // ByteForByteThroughAFileUnderEveryOption do not see each other's tables.
    ScratchDatabase copy(server, "copy");
    DumpCapture capture;
    EXPECT_TRUE(DumpTables(server, nullptr, capture.File(), database, copy.Name(), options)) << label;
    // The file must be closed successfully before the client reads it, or the client could replay
    // a file with missing data.
    ASSERT_TRUE(capture.File()->Close());
    EXPECT_EQ(server.RunClientOnFile(capture.Path()), 0) << label;
    EXPECT_EQ(TableChecksums(server, copy.Name()), TableChecksums(server, database)) << label;
}

// A database of the kinds of data a dump must not change: latin1 by default, so the connection's
// own character set cannot carry all of it.
class TrickyData : public ::testing::Test {
protected:
    void SetUp() override {
        m_db = std::make_unique<ScratchDatabase>(m_server, "tricky");
        const std::string d = "`" + m_db->Name() + "`.";
        // With the database default set to latin1, columns without their own character set are
        // latin1, while others are utf8mb4 or greek.
        m_server.Exec("ALTER DATABASE `" + m_db->Name() + "` CHARACTER SET latin1");
        m_server.Exec("CREATE TABLE " + d +
                      "`str``ange` ("
                      "id int PRIMARY KEY, `col``q` varchar(20) CHARACTER SET utf8mb4, "
                      "u text CHARACTER SET utf8mb4, l varchar(40) CHARACTER SET latin1, "
                      "g varchar(20) CHARACTER SET greek, b blob, vb varbinary(300), bt bit(10), "
                      "n int, dec_ decimal(10,3), f double, dt datetime, ts timestamp NULL, e enum('a','b'), "
                      "s set('x','y')) ENGINE=InnoDB");
        // Concatenates CHAR(0) through CHAR(255) from the 256-row sequence table into @all, one
        // string holding each byte value.
        m_server.Exec("SET @all = (SELECT GROUP_CONCAT(CHAR(seq) SEPARATOR '') FROM " + d + "seq_0_to_255)");
        // Row 1 holds full values, row 2 empty strings and zeros, and row 3 mostly NULL plus a
        // string with quote, backslash, double quote, newline, carriage return, NUL and Ctrl-Z.
        m_server.Exec(
            "INSERT INTO " + d +
            "`str``ange` VALUES "
            "(1, 'back`quote', '\xF0\x9F\x98\x80 \xE2\x82\xAC \xE4\xB8\xAD \xC3\xA9', "
            "CONVERT(_binary 0xE9809F41 USING latin1), 'αβγ', @all, @all, b'1010101010', "
            "-5, -12.345, 1e-300, '2024-02-29 23:59:59', '2038-01-19 03:14:07', 'b', 'x,y'),"
            "(2, '', '', '', '', '', '', b'0', 0, 0, 0, '1000-01-01 00:00:00', NULL, NULL, ''),"
            "(3, NULL, 'quote '' backslash \\\\ dq \" nl \\n cr \\r zero \\0 eof \\Z', NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        // Above a megabyte of rows, and one row above a megabyte on its own.
        m_server.Exec("CREATE TABLE " + d + "big (id int PRIMARY KEY, v varchar(1000), w longblob)");
        // 3000 rows of 1000 characters each is about 3 MB; 48 + seq % 40 cycles v through 40
        // consecutive characters starting at '0'.
        m_server.Exec("INSERT INTO " + d + "big SELECT seq, REPEAT(CHAR(48 + seq % 40), 1000), NULL FROM " +
                      d + "seq_1_to_3000");
        // At 256 bytes per copy, 12000 copies of @all make one value of about 3 MB.
        m_server.Exec("INSERT INTO " + d + "big VALUES (0, 'huge', REPEAT(@all, 12000))");
    }

    // m_db is built from m_server and declared after it, so it is destroyed first while the server
    // still exists.
    TestServer m_server;
    std::unique_ptr<ScratchDatabase> m_db;
};

} // namespace

class SampleRoundTrip : public testing::TestWithParam<testsupport::SampleDatabase> {};

TEST_P(SampleRoundTrip, TablesThroughAFile) {
    SKIP_WITHOUT_SAMPLE(GetParam());
    TestServer server;
    SBackupOptions options;
    // Locking the tables makes the file round trip go through LockTablesForRead and UnlockTables.
    options.LOCK_TABLES = 1;
    ExpectFileRoundTrip(server, GetParam().name, options, GetParam().name);
}

TEST_P(SampleRoundTrip, TablesOntoAnotherServer) {
    const testsupport::SampleDatabase& sample = GetParam();
    SKIP_WITHOUT_SAMPLE(sample);
    TestServer server;
    TestServer other("mariadb2");
    ScratchDatabase copy(other, "samplecopy");
    auto destination = testsupport::ConnectTo(other);
    SBufferOptions buffer;
    buffer.BUFFER_MODE = BufferMode::Batches;
    EXPECT_TRUE(
        DumpTables(server, destination.get(), nullptr, sample.name, copy.Name(), SBackupOptions(), buffer));
    auto copied = TableChecksums(other, copy.Name());
    // The copy must hold as many tables as the sample declares, so a dropped table cannot pass as
    // an equal checksum set.
    EXPECT_EQ(copied.size(), sample.tables);
    EXPECT_EQ(copied, TableChecksums(server, sample.name));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleRoundTrip, testing::ValuesIn(testsupport::SampleDatabases()),
                         testsupport::SampleName);

TEST_F(TrickyData, ByteForByteThroughAFileUnderEveryOption) {
    struct Variant {
        const char* name;
        std::function<void(SBackupOptions&)> change;
    } variants[] = {
        {"defaults", [](SBackupOptions&) {}},
        {"hexadecimal binary values", [](SBackupOptions& o) { o.BLOB_TO_HEX_CODE = 1; }},
        {"no character-set rule", [](SBackupOptions& o) { o.SET_NAMES = 0; }},
        {"one row per statement, line feeds",
         [](SBackupOptions& o) {
             o.USE_INSERT_ROWS = 0;
             o.USE_LINE_RETURN = 1;
         }},
        {"replace, no locks or keys",
         [](SBackupOptions& o) {
             o.USE_REPLACE = 1;
             o.ADD_LOCK_TABLES = 0;
             o.DISABLE_KEYS = 0;
             o.SET_AUTOCOMMIT_ZERO = 1;
             o.NUMBER_OF_INSERT_ROWS = 1000;
         }},
    };
    // Each variant starts from default options and changes only its own fields.
    for (const Variant& v : variants) {
        SBackupOptions options;
        v.change(options);
        ExpectFileRoundTrip(m_server, m_db->Name(), options, v.name);
    }
}

TEST_F(TrickyData, ByteForByteOntoAConnection) {
    ScratchDatabase copy(m_server, "trickycopy");
    auto destination = testsupport::ConnectTo(m_server);
    // Both passes write into the same copy database, so the checksums after the second pass also
    // require that it leaves the copy equal to the source.
    for (std::uint8_t mode : std::initializer_list<std::uint8_t>{0, 2}) {
        SBufferOptions buffer;
        buffer.BUFFER_MODE = mode;
        EXPECT_TRUE(DumpTables(m_server, destination.get(), nullptr, m_db->Name(), copy.Name(),
                               SBackupOptions(), buffer));
        EXPECT_EQ(TableChecksums(m_server, copy.Name()), TableChecksums(m_server, m_db->Name())) << int(mode);
    }
    // The four-byte character came through as itself, not as a question mark.
    EXPECT_EQ(m_server.Scalar("SELECT HEX(LEFT(u, 1)) FROM `" + copy.Name() + "`.`str``ange` WHERE id = 1"),
              "F09F9880");
    EXPECT_EQ(
        m_server.Scalar("SELECT HEX(b) = HEX(@all) FROM `" + copy.Name() + "`.`str``ange` WHERE id = 1"),
        "1");
}

// Invisible, generated and FLOAT columns come back whole on the second server, through a file that
// the standard client replays and onto a connection.
TEST(DumpRoundTrip, InvisibleGeneratedAndFloatColumnsOntoTheSecondServer) {
    TestServer server;
    TestServer other("mariadb2");
    ScratchDatabase source(server, "kinds");
    testsupport::LoadColumnKinds(server, source.Name());
    const auto checksums = TableChecksums(server, source.Name());
    // LoadColumnKinds creates four tables; a different count would make the checksum comparison
    // meaningless.
    ASSERT_EQ(checksums.size(), 4u);
    // Each pass makes a new copy and a new connection, so the file pass and the connection pass
    // are checked independently.
    for (bool toFile : {true, false}) {
        SCOPED_TRACE(toFile ? "file" : "connection");
        ScratchDatabase copy(other, "kindscopy");
        DumpCapture capture;
        auto destination = testsupport::ConnectTo(other);
        ASSERT_TRUE(destination->SelectDb(copy.Name()));
        EXPECT_TRUE(DumpTables(server, toFile ? nullptr : destination.get(),
                               toFile ? capture.File() : nullptr, source.Name(), copy.Name(),
                               SBackupOptions()));
        if (toFile) {
            ASSERT_TRUE(capture.File()->Close());
            // The file is replayed into the copy named as the target, on the second server.
            EXPECT_EQ(other.RunClientOnFile(capture.Path(), copy.Name()), 0);
        }
        // Both passes compare with the checksums taken once from the source at 750.
        EXPECT_EQ(TableChecksums(other, copy.Name()), checksums);
        EXPECT_EQ(other.Query("SELECT id, h FROM `" + copy.Name() + "`.t ORDER BY id"),
                  (std::vector<testsupport::Row>{{"1", "11"}, {"2", "NULL"}}));
    }
}
