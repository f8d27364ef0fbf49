// Whole dumps of the sample databases and of a fixture with the objects the dump writers find
// hardest, replayed through the standard client and through the connection sink, compared with
// their source.

#include "engine/CTaskRunLog.h"
#include "mysql/DumpEvents.h"
#include "mysql/DumpRoutines.h"
#include "mysql/DumpTriggers.h"
#include "mysql/DumpViews.h"
#include "support/DumpCapture.h"
#include "support/DumpSettingsFor.h"
#include "support/DumpWholeDatabase.h"
#include "support/Process.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// Tables whose names a LIKE pattern could mix up, a trigger whose name needs quoting and one that
// ends in a line comment, views WITH CHECK OPTION (one on the other), an event whose body holds
// ";;", routines with comments in their bodies, one of them at the very end, and objects whose names
// the database's character set cannot hold.
void CreateFixture(TestServer& server, const std::string& database) {
    const std::string q = "`" + database + "`.";
    server.Exec("CREATE TABLE " + q +
                "a_b (id INT PRIMARY KEY, note VARCHAR(60), qty INT NOT NULL DEFAULT 0)");
    server.Exec("CREATE TABLE " + q + "axb (id INT PRIMARY KEY, total INT)");
    server.Exec("CREATE TABLE " + q + "log (id INT AUTO_INCREMENT PRIMARY KEY, what VARCHAR(100))");
    server.Exec("INSERT INTO " + q + "a_b VALUES (1, 'first', 3), (2, 'x;;y', 5)");
    server.Exec("INSERT INTO " + q + "axb VALUES (1, 10)");
    server.Exec("CREATE TRIGGER " + q + "`tr``q-1 'x'` BEFORE INSERT ON " + q +
                "a_b FOR EACH ROW SET NEW.note = CONCAT(NEW.note, ' /* not a comment */ ;; ok')");
    server.Exec("CREATE TRIGGER " + q + "axb_upd AFTER UPDATE ON " + q +
                "axb FOR EACH ROW INSERT INTO log (what) VALUES ('axb changed') -- logged");
    server.Exec("CREATE VIEW " + q + "positive AS SELECT id, qty FROM " + q +
                "a_b WHERE qty > 0 WITH CASCADED CHECK OPTION");
    server.Exec("CREATE VIEW " + q + "positive_big AS SELECT id, qty FROM " + q +
                "positive WHERE qty > 4 WITH LOCAL CHECK OPTION");
    server.Exec(
        "CREATE EVENT " + q +
        "purge_log ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' ON COMPLETION PRESERVE DISABLE "
        "COMMENT 'purge' DO BEGIN DELETE FROM log WHERE what = 'a;;b'; INSERT INTO log (what) VALUES "
        "(';;'); END");
    server.Exec("CREATE PROCEDURE " + q +
                "add_note(IN n INT) BEGIN /* a block comment; with ;; inside */ -- a line comment ;; here\n"
                "  INSERT INTO log (what) VALUES (CONCAT('note ', n)); END");
    server.Exec("CREATE FUNCTION " + q + "twice(x INT) RETURNS INT DETERMINISTIC RETURN x * 2 -- doubled");
    // Names beyond the database's own character set (latin1 here, and so the session's).
    server.Exec("CREATE TRIGGER " + q + "`tr\xC3\xA4 \xE5\x90\x8D` AFTER INSERT ON " + q +
                "log FOR EACH ROW SET @last = NEW.id");
    server.Exec("CREATE PROCEDURE " + q + "`pr\xC3\xA4 \xE5\x90\x8D`() SELECT 'caf\xC3\xA9'");
    server.Exec("CREATE EVENT " + q +
                "`\xC3\xA9v \xE5\x90\x8D` ON SCHEDULE EVERY 1 HOUR DISABLE DO SET @e = 1");
}

enum class Sink { File, SameServer, OtherServer };

struct RoundTripCase {
    const char* name;
    const SampleDatabase* sample; // else the fixture below, made for the case
    Sink sink;
    bool lockTables;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class DumpObjectsRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Replays the dump file with the standard client; it keeps the comments inside routine bodies
// only with --comments.
void ReplayWithClient(TestServer& server, const std::string& path, const std::string& database) {
    std::vector<std::string> argv{"mariadb"};
    for (const std::string& arg : server.ClientArgs())
        argv.push_back(arg);
    argv.push_back("--comments");
    argv.push_back(database);
    ProcessResult replay = RunProcess(argv, path);
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
}

} // namespace

TEST_P(DumpObjectsRoundTrip, ReplayedCopyEqualsTheSource) {
    const RoundTripCase& c = GetParam();
    TestServer server;
    TestServer other("mariadb2");
    TestServer& target = c.sink == Sink::OtherServer ? other : server;
    std::unique_ptr<ScratchDatabase> fixture;
    std::string database;
    if (c.sample) {
        SKIP_WITHOUT_SAMPLE(*c.sample);
        database = c.sample->name;
    } else {
        fixture = std::make_unique<ScratchDatabase>(server, "objfix");
        database = fixture->Name();
        CreateFixture(server, database);
    }
    ScratchDatabase copy(target, "objcopy");
    SBackupOptions options;
    options.LOCK_TABLES = c.lockTables ? 1 : 0;
    options.USE_LINE_RETURN = 1;
    CTaskItem task;
    CTaskRunLog runLog(task);
    auto source = ConnectTo(server);
    const SMySQLServer record = ServerRecordFor(server);

    if (c.sink == Sink::File) {
        DumpCapture capture;
        EXPECT_EQ(DumpDatabaseLayout(*source, nullptr, capture.File(), record, database, copy.Name(), options,
                                     runLog),
                  std::vector<std::string>());
        ASSERT_TRUE(capture.File()->Close());
        ReplayWithClient(server, capture.Path(), copy.Name());
    } else {
        // On the same server, with LOCK_TABLES, the source's locks must not keep the destination
        // waiting.
        auto destination = ConnectTo(target);
        EXPECT_EQ(DumpDatabaseLayout(*source, destination.get(), nullptr, record, database, copy.Name(),
                                     options, runLog),
                  std::vector<std::string>());
    }
    for (const STaskLogItem& line : task.GetPendingLog())
        ADD_FAILURE() << line.INFORMATION;

    EXPECT_EQ(TableChecksums(target, copy.Name()), TableChecksums(server, database));
    EXPECT_EQ(ObjectDefinitions(target, copy.Name()), ObjectDefinitions(server, database));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DumpObjectsRoundTrip,
    ::testing::Values(RoundTripCase{"SakilaFile", &Sakila(), Sink::File, false},
                      RoundTripCase{"SakilaSameServerLocked", &Sakila(), Sink::SameServer, true},
                      RoundTripCase{"AwkwardFile", &Awkward(), Sink::File, false},
                      RoundTripCase{"AwkwardSameServerLocked", &Awkward(), Sink::SameServer, true},
                      RoundTripCase{"FixtureFileLocked", nullptr, Sink::File, true},
                      RoundTripCase{"FixtureSameServerLocked", nullptr, Sink::SameServer, true},
                      RoundTripCase{"FixtureOtherServer", nullptr, Sink::OtherServer, false}),
    [](const auto& test) { return std::string(test.param.name); });

namespace {

// A database of the test's own name on a server for as long as it lives.
class NamedDatabase {
public:
    NamedDatabase(TestServer& server, std::string name) : m_server(server), m_name(std::move(name)) {
        m_server.Exec("DROP DATABASE IF EXISTS `" + m_name + "`");
        m_server.Exec("CREATE DATABASE `" + m_name + "`");
    }
    ~NamedDatabase() { m_server.Exec("DROP DATABASE IF EXISTS `" + m_name + "`"); }
    NamedDatabase(const NamedDatabase&) = delete;
    NamedDatabase& operator=(const NamedDatabase&) = delete;

private:
    TestServer& m_server;
    std::string m_name;
};

// The orders of the database "my" + d, a longer name that ends in d: on the source's server and on
// the one replayed to alike.
void CreateLongerNamedOrders(TestServer& server, const std::string& d) {
    server.Exec("CREATE TABLE `my" + d + "`.orders (id INT PRIMARY KEY, total INT)");
    server.Exec("INSERT INTO `my" + d + "`.orders VALUES (1, 500), (2, 700)");
}

// Definitions of every kind that hold the database's name d in string literals, in comments, in a
// longer name and as a qualifier, bare and quoted; routines under ANSI_QUOTES and under
// NO_BACKSLASH_ESCAPES too.
void CreateDefinitionsNamingTheDatabase(TestServer& server, const std::string& d) {
    server.Exec("CREATE TABLE `" + d +
                "`.orders (id INT PRIMARY KEY, total INT, note VARCHAR(100), "
                "url VARCHAR(100) DEFAULT 'https://" +
                d + ".example/' COMMENT 'copied from " + d +
                ".orders', "
                "CONSTRAINT no_copy CHECK (note IS NULL OR note <> 'from `" +
                d + "`.x'))");
    server.Exec("INSERT INTO `" + d + "`.orders (id, total) VALUES (1, 10), (2, 20), (3, 30)");
    server.Exec("CREATE TABLE `" + d + "`.log (id INT AUTO_INCREMENT PRIMARY KEY, what VARCHAR(200))");
    server.Exec("CREATE FUNCTION `" + d +
                "`.home() RETURNS VARCHAR(200) DETERMINISTIC "
                "RETURN CONCAT('www." +
                d + ".com', \" and " + d + ".net\", ' see `" + d +
                "`.t ', "
                "(SELECT COUNT(*) FROM " +
                d + ".orders)) /* " + d + ".orders */");
    server.Exec("CREATE VIEW `" + d + "`.site AS SELECT 'www." + d + ".com' AS url, 'see `" + d +
                "`.t' AS note, "
                "(SELECT SUM(total) FROM " +
                d + ".orders) AS here, (SELECT SUM(total) FROM my" + d + ".orders) AS there");
    server.Exec("CREATE PROCEDURE `" + d + "`.fill(n INT) BEGIN -- writes to " + d +
                ".log\n"
                "INSERT INTO `" +
                d + "`.log (what) VALUES (CONCAT('" + d + ".', n, ' at www." + d + ".com')); END");
    server.Exec("CREATE TRIGGER `" + d + "`.orders_note BEFORE INSERT ON `" + d +
                "`.orders FOR EACH ROW "
                "SET NEW.note = CONCAT('by " +
                d + ".trigger # " + d + ".x ', (SELECT COUNT(*) FROM " + d + ".orders))");
    server.Exec("CREATE EVENT `" + d +
                "`.purge ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DISABLE "
                "DO INSERT INTO " +
                d + ".log (what) VALUES ('" + d + ".event')");
    server.Exec("SET SESSION sql_mode = 'ANSI_QUOTES'");
    server.Exec("CREATE FUNCTION \"" + d +
                "\".ansi_home() RETURNS VARCHAR(200) DETERMINISTIC "
                "RETURN CONCAT('" +
                d + ".ansi ', (SELECT COUNT(*) FROM \"" + d + "\".\"orders\"))");
    server.Exec("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'");
    server.Exec("CREATE FUNCTION `" + d +
                "`.raw_path() RETURNS VARCHAR(200) DETERMINISTIC "
                "RETURN CONCAT('C:\\', (SELECT COUNT(*) FROM " +
                d + ".orders), ' " + d + ".raw') -- ends in a comment after a backslash");
    server.Exec("SET SESSION sql_mode = DEFAULT");
}

// What the objects of the database answer, asked in the order given: each query's rows (none for a
// statement that changes data).
std::vector<std::vector<Row>> DefinitionAnswers(TestServer& server, const std::string& database) {
    server.Exec("USE `" + database + "`");
    std::vector<std::vector<Row>> answers;
    const char* const queries[] = {
        "SELECT * FROM site",
        "SELECT home(), ansi_home(), raw_path()",
        "CALL fill(7)",
        "SELECT what FROM log ORDER BY id",
        "INSERT INTO orders (id, total) VALUES (100, 1)",
        "SELECT id, note, url FROM orders ORDER BY id",
        "SELECT COLUMN_NAME, COLUMN_DEFAULT, COLUMN_COMMENT FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'orders' ORDER BY ORDINAL_POSITION",
        "SELECT CONSTRAINT_NAME, CHECK_CLAUSE FROM information_schema.CHECK_CONSTRAINTS "
        "WHERE CONSTRAINT_SCHEMA = DATABASE()",
    };
    for (const std::string query : queries) {
        if (query.starts_with("SELECT")) {
            answers.push_back(server.Query(query));
        } else {
            server.Exec(query);
            answers.push_back({});
        }
    }
    return answers;
}

struct DefinitionsCase {
    const char* name;
    int quoteNames;
    Sink sink; // File: replayed by the standard client on the other server
};

void PrintTo(const DefinitionsCase& c, std::ostream* os) {
    *os << c.name;
}

class DumpKeepsDefinitions : public ::testing::TestWithParam<DefinitionsCase> {};

} // namespace

// The database's name inside a literal, a comment or a longer name is part of the definition, and
// only a qualifier naming the database is taken off: replayed on a server without the source
// database, every object answers as its source does.
TEST_P(DumpKeepsDefinitions, ObjectsAnswerAsTheirSource) {
    const DefinitionsCase& c = GetParam();
    TestServer server;
    TestServer other("mariadb2");
    ScratchDatabase source(server, "audq");
    const std::string& d = source.Name();
    NamedDatabase longer(server, "my" + d), longerThere(other, "my" + d);
    CreateLongerNamedOrders(server, d);
    CreateLongerNamedOrders(other, d);
    CreateDefinitionsNamingTheDatabase(server, d);
    ScratchDatabase copy(other, "audqcopy");

    SBackupOptions options;
    options.QUOTE_NAMES = static_cast<std::uint8_t>(c.quoteNames);
    options.USE_LINE_RETURN = 1;
    CTaskItem task;
    CTaskRunLog runLog(task);
    auto connection = ConnectTo(server);
    const SMySQLServer record = ServerRecordFor(server);
    if (c.sink == Sink::File) {
        DumpCapture capture;
        EXPECT_EQ(
            DumpDatabaseLayout(*connection, nullptr, capture.File(), record, d, copy.Name(), options, runLog),
            std::vector<std::string>());
        ASSERT_TRUE(capture.File()->Close());
        ReplayWithClient(other, capture.Path(), copy.Name());
    } else {
        auto destination = ConnectTo(other);
        EXPECT_EQ(DumpDatabaseLayout(*connection, destination.get(), nullptr, record, d, copy.Name(), options,
                                     runLog),
                  std::vector<std::string>());
    }
    for (const STaskLogItem& line : task.GetPendingLog())
        ADD_FAILURE() << line.INFORMATION;

    const auto expected = DefinitionAnswers(server, d);
    EXPECT_EQ(expected[0].at(0).at(0), "www." + d + ".com") << "the source answers as made";
    EXPECT_EQ(DefinitionAnswers(other, copy.Name()), expected);
    // The event's body, which no query runs.
    EXPECT_EQ(other.Scalar("SELECT EVENT_DEFINITION FROM information_schema.EVENTS WHERE EVENT_SCHEMA = '" +
                           copy.Name() + "'"),
              "INSERT INTO log (what) VALUES ('" + d + ".event')");
}

INSTANTIATE_TEST_SUITE_P(Cases, DumpKeepsDefinitions,
                         ::testing::Values(DefinitionsCase{"QuotedNamesFile", 1, Sink::File},
                                           DefinitionsCase{"BareNamesFile", 0, Sink::File},
                                           DefinitionsCase{"OtherServer", 1, Sink::OtherServer}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DumpObjectWriters, LeaveTheSourceSessionAsTheyFoundIt) {
    TestServer server;
    ScratchDatabase fixture(server, "objsess");
    CreateFixture(server, fixture.Name());
    auto source = ConnectTo(server);
    ASSERT_TRUE(source->SelectDb(fixture.Name()));
    SBackupOptions options;
    options.LOCK_TABLES = 1;
    const std::string& d = fixture.Name();
    using Call = std::function<bool(const SDumpSettings&)>;
    struct Case {
        const char* writer;
        Call call;
    } cases[] = {
        {"triggers", [](const SDumpSettings& dump) { return DumpTriggers(dump, "a_b"); }},
        {"stand-in", [](const SDumpSettings& dump) { return DumpViewStandIn(dump, "positive"); }},
        {"view", [](const SDumpSettings& dump) { return DumpViewStructure(dump, "positive"); }},
        {"functions", &DumpFunctions},
        {"procedures", &DumpProcedures},
        {"events", &DumpEvents},
    };
    for (const Case& c : cases) {
        // The session speaks another character set than the dump's.
        ASSERT_TRUE(source->Query("SET NAMES latin1"));
        DumpCapture capture;
        CTaskItem task;
        CTaskRunLog runLog(task);
        SDumpSettings dump = DumpSettingsFor(source.get(), nullptr, capture.File(), runLog, d);
        dump.options = options;
        EXPECT_TRUE(c.call(dump)) << c.writer;
        EXPECT_NE(capture.Text(), "") << c.writer;
        EXPECT_EQ(QueryScalar(*source, "SELECT CONCAT(@@character_set_client, ' ', @@character_set_results)"),
                  "latin1 latin1")
            << c.writer;
        // No table lock is left: a table outside any lock can be read.
        EXPECT_EQ(QueryScalar(*source, "SELECT COUNT(*) FROM axb"), "1") << c.writer;
    }
}
