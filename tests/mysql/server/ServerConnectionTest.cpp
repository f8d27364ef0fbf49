/*
 * Tests connection opening, session preparation, character set detection and table listing, mostly
 * on a live test server and partly on FakeSqlConnection, which takes a server version, answers
 * statements by prefix and records what was sent. ConnectServer returns the connection's own
 * address on success and nullptr on failure, leaving Errno and Error on the object for the caller.
 * The TLS tests plant FIFOs, links owned by another account, oversized files and missing names as
 * SSL files, and expect each to be refused with its name before the client library reads it.
 * FifoReleaser frees any connect that blocks on a FIFO, so such a failure ends the test instead of
 * hanging it.
 */
#include "mysql/ServerConnection.h"
#include "mysql/DetectAndSetCharset.h"
#include "mysql/DumpCharset.h"
#include "mysql/ListTablesAndViews.h"
#include "mysql/SslFileCopies.h"

#include "support/FakeSqlConnection.h"
#include "support/FifoReleaser.h"
#include "support/LoopbackRelay.h"
#include "support/Process.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/ServerSessions.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <errmsg.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

using testsupport::FakeField;
using testsupport::FakeResult;
using testsupport::FakeSqlConnection;
using testsupport::QueryScalar;
using testsupport::ServerRecordFor;
using testsupport::TestServer;

namespace {

// A one-column, one-row result for the scalar queries that character set detection sends.
FakeResult OneValue(const std::string& value) {
    FakeResult result;
    result.fields = {FakeField("v")};
    result.rows = {{value}};
    return result;
}

} // namespace

TEST(ServerConnection, ConnectsOverTcpWithoutDefaultDatabase) {
    TestServer server;
    SMySQLServer record = ServerRecordFor(server);
    // A default database is given, yet the session has none afterwards: ConnectServer does not
    // select it.
    record.DATABASE = testsupport::Awkward().name;
    CMySQLConnection connection;
    ASSERT_EQ(ConnectServer(connection, record), &connection) << connection.Error();
    EXPECT_EQ(QueryScalar(connection, "SELECT DATABASE() IS NULL"), "1");
    EXPECT_EQ(QueryScalar(connection, "SELECT CURRENT_USER()"), "dorvane@127.0.0.1");
    // The version is in the client library's numeric form, where 10.0.0 gives 100000.
    EXPECT_GE(connection.ServerVersion(), 100000u);
    EXPECT_FALSE(connection.ServerInfo().empty());
    CloseConnection(connection);

    // "localhost" goes over TCP too: the server's socket is not where a local connection would look.
    record.SERVER = "localhost";
    // The same object is connected again after CloseConnection. @@port matching record.PORT shows
    // that the session reached the test server's TCP port.
    if (ConnectServer(connection, record))
        EXPECT_EQ(QueryScalar(connection, "SELECT @@port"), std::to_string(record.PORT));
    else
        ADD_FAILURE() << connection.Error();
}

TEST(ServerConnection, FailedConnectKeepsTheError) {
    TestServer server;
    SMySQLServer record = ServerRecordFor(server);
    record.PASSWORD = "wrong";
    CMySQLConnection connection;
    EXPECT_EQ(ConnectServer(connection, record), nullptr);
    // 1045 is the server's access-denied error.
    EXPECT_EQ(connection.Errno(), 1045u);
    EXPECT_NE(connection.Error().find("Access denied"), std::string::npos);
    // The error outlives closing the handle, as the callers show it after closing.
    CloseConnection(connection);
    EXPECT_EQ(connection.Errno(), 1045u);
    EXPECT_NE(connection.Error().find("Access denied"), std::string::npos);
    // A new connect starts without it.
    EXPECT_TRUE(ConnectServer(connection, ServerRecordFor(server))) << connection.Error();
    EXPECT_EQ(connection.Errno(), 0u);
}

TEST(ServerConnection, CompressionOnlyWhenTheFlagIsOne) {
    TestServer server;
    // Only 1 turns compression on; 2 is treated like 0.
    for (std::uint8_t flag : std::initializer_list<std::uint8_t>{0, 1, 2}) {
        SMySQLServer record = ServerRecordFor(server);
        record.COMPRESSION = flag;
        CMySQLConnection connection;
        ASSERT_TRUE(ConnectServer(connection, record)) << connection.Error();
        ASSERT_TRUE(connection.Query("SHOW SESSION STATUS LIKE 'Compression'"));
        auto result = connection.StoreResult();
        ASSERT_TRUE(result && result->FetchRow());
        EXPECT_EQ(result->Text(1), flag == 1 ? "ON" : "OFF") << int(flag);
    }
}

TEST(ServerConnection, SslIsNeverDroppedSilently) {
    // The test server offers no TLS: a connection that asks for it must fail rather than go plain.
    TestServer server;
    SMySQLServer record = ServerRecordFor(server);
    record.SSL = 1;
    CMySQLConnection connection;
    EXPECT_EQ(ConnectServer(connection, record), nullptr);
    // 2026 is the client library's SSL connection error.
    EXPECT_EQ(connection.Errno(), 2026u);
    EXPECT_NE(connection.Error().find("SSL"), std::string::npos);
    // The same with every SSL setting given (files that do not exist).
    record.SSL_OPTIONS.CA_FILE = "/nonexistent/ca.pem";
    record.SSL_OPTIONS.CERT_FILE = "/nonexistent/cert.pem";
    EXPECT_EQ(ConnectServer(connection, record), nullptr);
    EXPECT_NE(connection.Errno(), 0u);
}

// The SSL files go to the client library as copies read once here: a server that offers TLS is
// reached with them, and a file the library would wait on (a FIFO), a link another account put
// there, or one larger than any certificate file is refused at once with the file's name.
TEST(ServerConnection, SslFilesReachTheLibraryOnlyAsRegularFilesWithinTheirBound) {
    testsupport::TlsTestServer tls;
    SMySQLServer record = ServerRecordFor(tls.Server());
    record.SSL = 1;
    record.SSL_OPTIONS.CA_FILE = tls.CertificateFile();
    CMySQLConnection connection;
    // A connect with the real certificate as CA first shows that TLS works at all; a non-null
    // cipher means the session is encrypted.
    ASSERT_EQ(ConnectServer(connection, record), &connection) << connection.Error();
    EXPECT_NE(mysql_get_ssl_cipher(connection.Handle()), nullptr);
    CloseConnection(connection);

    testsupport::TempFolder planted;
    ASSERT_EQ(::mkfifo(planted.File("fifo.pem").c_str(), 0666), 0);
    std::filesystem::create_symlink(tls.CertificateFile(), planted.File("link.pem"));
    // The link and its folder both belong to uid 40001, so the link counts as placed by another
    // account, and the expected reason names the link itself.
    ASSERT_EQ(::lchown(planted.File("link.pem").c_str(), 40001, 40001), 0);
    ASSERT_EQ(::chown(planted.Path().c_str(), 40001, 40001), 0);
    std::filesystem::copy_file(tls.CertificateFile(), planted.File("large.pem"));
    // One byte over the bound is enough for a refusal.
    std::filesystem::resize_file(planted.File("large.pem"), kMostSslFileBytes + 1);
    const std::pair<std::string, std::string> refused[] = {
        {planted.File("fifo.pem"), "it is not a regular file"},
        {planted.File("link.pem"), "it lies behind the link " + planted.File("link.pem")},
        {planted.File("large.pem"), "it holds more than " + std::to_string(kMostSslFileBytes) + " bytes"},
        {planted.File("missing.pem"), "No such file or directory"}};
    // Should a connect wait on the FIFO all the same, it is let go after half a minute, so that the
    // test fails instead of hanging.
    const testsupport::FifoReleaser releaser(planted.File("fifo.pem"), std::chrono::seconds(30));
    // Every planted file is tried in each of the three file settings, 4 × 3 = 12 connects, and
    // each must fail with CR_SSL_CONNECTION_ERROR and a message naming the file and the reason.
    for (const auto& [file, why] : refused)
        for (std::string SSSLOptions::*setting :
             {&SSSLOptions::KEY_FILE, &SSSLOptions::CERT_FILE, &SSSLOptions::CA_FILE}) {
            SMySQLServer named = record;
            // The pointer to member sets the chosen setting on a copy, so record keeps only its CA
            // file for the next pass.
            named.SSL_OPTIONS.*setting = file;
            EXPECT_EQ(ConnectServer(connection, named), nullptr) << file;
            EXPECT_EQ(connection.Errno(), unsigned(CR_SSL_CONNECTION_ERROR)) << file;
            EXPECT_NE(connection.Error().find("the SSL file " + file + " cannot be used: " + why),
                      std::string::npos)
                << connection.Error();
            CloseConnection(connection);
        }
    // Released() true would mean the releaser had to open the FIFO to free a reader that was
    // waiting on it.
    EXPECT_FALSE(releaser.Released()) << "a connect waited on the FIFO";
}

// A folder of certificate authorities reaches the library as a private folder of copies: a server
// whose certificate the folder holds (under the hash name the library looks it up by) is reached
// and checked, and a FIFO in the folder, a FIFO at that very name too, refuses the connection at
// once with the file's name instead of holding it.
TEST(ServerConnection, AFolderOfCertificateAuthoritiesReachesTheLibraryAsCopies) {
    testsupport::TlsTestServer tls;
    const testsupport::ProcessResult hashed =
        testsupport::RunProcess({"openssl", "x509", "-hash", "-noout", "-in", tls.CertificateFile()});
    ASSERT_EQ(hashed.exitCode, 0) << hashed.output;
    // openssl prints the subject hash on the first line. ".0" makes the name under which a CA
    // folder lookup finds the first certificate with that hash.
    const std::string hashName = hashed.output.substr(0, hashed.output.find('\n')) + ".0";
    SMySQLServer record = ServerRecordFor(tls.Server());
    record.SSL = 1;
    CMySQLConnection connection;

    testsupport::TempFolder authorities;
    std::filesystem::copy_file(tls.CertificateFile(), authorities.File("server.pem"));
    // The relative link resolves inside the folder. The "older" subfolder checks that a folder
    // inside the CA path does not stop the connect.
    std::filesystem::create_symlink("server.pem", authorities.File(hashName));
    std::filesystem::create_directory(authorities.File("older"));
    record.SSL_OPTIONS.CA_PATH = authorities.Folder();
    ASSERT_EQ(ConnectServer(connection, record), &connection) << connection.Error();
    EXPECT_NE(mysql_get_ssl_cipher(connection.Handle()), nullptr);
    CloseConnection(connection);

    testsupport::TempFolder empty;
    record.SSL_OPTIONS.CA_PATH = empty.Folder();
    // An empty folder refuses the server, which shows that the certificate is checked against the
    // folder and not accepted unchecked.
    EXPECT_EQ(ConnectServer(connection, record), nullptr) << "the server's certificate is checked";
    CloseConnection(connection);

    testsupport::TempFolder planted;
    ASSERT_EQ(::mkfifo(planted.File(hashName).c_str(), 0666), 0);
    testsupport::TempFolder besides;
    // besides holds the real certificate under the hash name next to an unrelated FIFO, so a FIFO
    // anywhere in the folder refuses the connect even when the needed certificate is present.
    std::filesystem::copy_file(tls.CertificateFile(), besides.File(hashName));
    ASSERT_EQ(::mkfifo(besides.File("fifo.pem").c_str(), 0666), 0);
    // Should a connect wait on a FIFO all the same, it is let go after half a minute, so that the
    // test fails instead of hanging.
    const testsupport::FifoReleaser releaser(planted.File(hashName), std::chrono::seconds(30));
    const testsupport::FifoReleaser besidesReleaser(besides.File("fifo.pem"), std::chrono::seconds(30));
    for (const std::string& fifo : {planted.File(hashName), besides.File("fifo.pem")}) {
        // The folder of each FIFO becomes the CA path.
        record.SSL_OPTIONS.CA_PATH = std::filesystem::path(fifo).parent_path().string();
        EXPECT_EQ(ConnectServer(connection, record), nullptr) << fifo;
        EXPECT_EQ(connection.Errno(), unsigned(CR_SSL_CONNECTION_ERROR)) << fifo;
        EXPECT_NE(
            connection.Error().find("the SSL file " + fifo + " cannot be used: it is not a regular file"),
            std::string::npos)
            << connection.Error();
        CloseConnection(connection);
    }
    EXPECT_FALSE(releaser.Released()) << "a connect waited on the FIFO";
    EXPECT_FALSE(besidesReleaser.Released()) << "a connect waited on the FIFO";
}

TEST(ServerConnection, TimeoutsAndKeepAliveAreSet) {
    TestServer server;
    auto connection = testsupport::ConnectTo(server);
    MYSQL* mysql = connection->Handle();
    unsigned connectTimeout = 0, readTimeout = 0, writeTimeout = 0;
    // The timeouts are read back from the handle. The connect timeout must lie between 1 and 60
    // seconds.
    mysql_get_optionv(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    mysql_get_optionv(mysql, MYSQL_OPT_READ_TIMEOUT, &readTimeout);
    mysql_get_optionv(mysql, MYSQL_OPT_WRITE_TIMEOUT, &writeTimeout);
    EXPECT_GT(connectTimeout, 0u);
    EXPECT_LE(connectTimeout, 60u);
    EXPECT_GT(readTimeout, 0u);
    EXPECT_GT(writeTimeout, 0u);
    int keepAlive = 0, idle = 0;
    socklen_t size = sizeof keepAlive;
    getsockopt(mysql_get_socket(mysql), SOL_SOCKET, SO_KEEPALIVE, &keepAlive, &size);
    size = sizeof idle;
    // TCP_KEEPIDLE is the idle time in seconds before the first keep-alive probe, expected between
    // 1 and 300.
    getsockopt(mysql_get_socket(mysql), IPPROTO_TCP, TCP_KEEPIDLE, &idle, &size);
    EXPECT_EQ(keepAlive, 1);
    EXPECT_GT(idle, 0);
    EXPECT_LE(idle, 300);
}

TEST(ServerConnection, ShutdownFromAnotherThreadEndsABlockedQuery) {
    TestServer server;
    auto connection = testsupport::ConnectTo(server);
    // The alias makes the statement's text unique, so SessionsRunning can find exactly this
    // session in the server's process list.
    const std::string blocked = "SELECT SLEEP(120) AS shutdown_from_another_thread";
    std::thread cutter([&] {
        // Shutdown is called only once the server shows the query running, waiting up to 20 s, so
        // it cuts a query that is already blocked and not a connect in progress.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return testsupport::SessionsRunning(server, blocked) == 1; },
                                           std::chrono::seconds(20)));
        connection->Shutdown();
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(connection->Query(blocked));
    cutter.join();
    // Ending well under the 120 s sleep shows that Shutdown ended the query rather than the query
    // running out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60))
        << "the query ran to its end";
    EXPECT_NE(connection->Errno(), 0u);
}

// With a stop check the connection is opened step by step: it behaves as the blocking one with a
// server that answers, keeps the connect limit with one that does not, and gives up at once when
// the check says stop.
TEST(ServerConnection, AStopCheckGivesUpAnAttemptTheServerNeverAnswers) {
    using namespace std::chrono_literals;
    TestServer server;
    // A stop check that never asks to stop, so only the server's behaviour decides each attempt.
    const auto never = [] { return false; };
    {
        CMySQLConnection connection;
        ASSERT_EQ(ConnectServer(connection, ServerRecordFor(server), {}, never), &connection)
            << connection.Error();
        // SLEEP(1) returns 0, so the result is "0" followed by the account. A query lasting a
        // second behaves on the step-by-step connection as on the blocking one.
        EXPECT_EQ(QueryScalar(connection, "SELECT CONCAT(SLEEP(1), CURRENT_USER())"), "0dorvane@127.0.0.1");
        CloseConnection(connection);
        SMySQLServer wrong = ServerRecordFor(server);
        wrong.PASSWORD = "wrong";
        EXPECT_EQ(ConnectServer(connection, wrong, {}, never), nullptr);
        EXPECT_EQ(connection.Errno(), 1045u) << connection.Error();
        CloseConnection(connection);
        wrong = ServerRecordFor(server);
        wrong.SSL = 1;
        EXPECT_EQ(ConnectServer(connection, wrong, {}, never), nullptr);
        EXPECT_EQ(connection.Errno(), 2026u) << connection.Error();
    }

    // A server that accepts the connection and never says a word.
    testsupport::LoopbackRelay silent(server.Info().port);
    silent.HoldNewConnections();
    SMySQLServer record = ServerRecordFor(server);
    record.PORT = silent.Port();
    {
        CMySQLConnection connection;
        const auto start = std::chrono::steady_clock::now();
        // With limits of 2, the attempt ends after about two seconds: no sooner than 1.9 s and
        // well under 20 s.
        EXPECT_EQ(ConnectServer(connection, record, SConnectLimits{2, 2, 2}, never), nullptr);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, 1900ms) << "the connect limit holds";
        EXPECT_LT(took, 20s) << "the connect limit holds";
        EXPECT_NE(connection.Errno(), 0u);
    }
    {
        CMySQLConnection connection;
        const int heldBefore = silent.HeldCount();
        const auto start = std::chrono::steady_clock::now();
        // The check turns true as soon as the relay holds one more connection than before, that
        // is, once this attempt is accepted. The attempt then gives up with CR_CONNECTION_ERROR
        // long before the 30 s limit, having opened exactly one connection.
        EXPECT_EQ(ConnectServer(connection, record, {}, [&] { return silent.HeldCount() > heldBefore; }),
                  nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << "the 30 s limit did not run out";
        EXPECT_EQ(connection.Errno(), unsigned(CR_CONNECTION_ERROR)) << connection.Error();
        EXPECT_EQ(silent.HeldCount(), heldBefore + 1);
    }
}

TEST(ServerConnection, PrepareSessionDropsOnlyTheQuotingModes) {
    TestServer server;
    auto connection = testsupport::ConnectTo(server);
    // The server expands ANSI into several modes, among them ANSI_QUOTES and PIPES_AS_CONCAT.
    ASSERT_TRUE(connection->Query("SET SESSION sql_mode='ANSI,NO_BACKSLASH_ESCAPES,STRICT_TRANS_TABLES'"));
    EXPECT_TRUE(PrepareSession(*connection));
    std::string mode = QueryScalar(*connection, "SELECT @@SESSION.sql_mode");
    // No "ANSI" anywhere means ANSI_QUOTES went too, while the other modes that ANSI brought, such
    // as PIPES_AS_CONCAT, remain.
    EXPECT_EQ(mode.find("ANSI"), std::string::npos) << mode;
    EXPECT_EQ(mode.find("NO_BACKSLASH_ESCAPES"), std::string::npos) << mode;
    EXPECT_NE(mode.find("STRICT_TRANS_TABLES"), std::string::npos) << mode;
    EXPECT_NE(mode.find("PIPES_AS_CONCAT"), std::string::npos) << mode; // the rest of ANSI stays
    // PrepareSession also raises net_write_timeout to 3600 seconds.
    EXPECT_EQ(QueryScalar(*connection, "SELECT @@SESSION.net_write_timeout"), "3600");

    // A session that needs nothing keeps its mode.
    ASSERT_TRUE(connection->Query("SET SESSION sql_mode='STRICT_ALL_TABLES'"));
    EXPECT_TRUE(PrepareSession(*connection));
    EXPECT_EQ(QueryScalar(*connection, "SELECT @@SESSION.sql_mode"), "STRICT_ALL_TABLES");

    // Against a server reporting 4.0.99, PrepareSession succeeds without sending any statement.
    FakeSqlConnection old(40099);
    EXPECT_TRUE(PrepareSession(old));
    EXPECT_TRUE(old.Sent().empty());
}

TEST(DetectAndSetCharset, VersionGateAndSettingTexts) {
    struct Case {
        unsigned long version;
        std::string setting;
        std::string expected; // also the SET NAMES sent, when not empty
    } cases[] = {
        {40099, "utf8", ""},         {40100, "utf8", "utf8"},        {40100, "  UTF8 \t", "utf8"},
        {50000, "don't detect", ""}, {50000, " Do Not Detect ", ""}, {50000, "DON'T DETECT", ""},
        {50000, "latin1", "latin1"},
    };
    for (const Case& c : cases) {
        FakeSqlConnection connection(c.version);
        EXPECT_EQ(DetectAndSetCharset(connection, 0, c.version, c.setting), c.expected) << c.setting;
        if (c.expected.empty())
            EXPECT_TRUE(connection.Sent().empty()) << c.setting;
        else
            EXPECT_EQ(connection.Sent(), std::vector<std::string>{"SET NAMES '" + c.expected + "'"})
                << c.setting;
    }
}

TEST(DetectAndSetCharset, DetectionAsksTheServerOrTheDatabase) {
    for (std::uint8_t level : std::initializer_list<std::uint8_t>{0, 1}) {
        FakeSqlConnection connection(50000);
        connection.Answer("SELECT @@CHARACTER_SET_SERVER", OneValue(" UTF8MB4 "));
        connection.Answer("SELECT @@CHARACTER_SET_DATABASE", OneValue("latin1"));
        // Level 1 asks for the database's character set and level 0 for the server's. The detected
        // " UTF8MB4 " comes back trimmed but keeps its case.
        std::string expected = level == 1 ? "latin1" : "UTF8MB4";
        EXPECT_EQ(DetectAndSetCharset(connection, level, 50000, "Auto-detect"), expected);
        EXPECT_EQ(connection.Sent().back(), "SET NAMES '" + expected + "'");
    }
    // When nothing can be detected, nothing is set.
    FakeSqlConnection failing(50000);
    failing.Refuse("SELECT @@CHARACTER_SET_SERVER");
    EXPECT_EQ(DetectAndSetCharset(failing, 0, 50000, "auto-detect"), "");
    EXPECT_EQ(failing.SentStartingWith("SET NAMES").size(), 0u);
    FakeSqlConnection noRow(50000);
    // A result with no rows is treated like a refused query. An empty setting means detection here
    // as well.
    noRow.Answer("SELECT @@CHARACTER_SET_SERVER", FakeResult{{FakeField("v")}, {}, {}, false, ~0u});
    EXPECT_EQ(DetectAndSetCharset(noRow, 0, 50000, ""), "");
    EXPECT_EQ(noRow.SentStartingWith("SET NAMES").size(), 0u);
    // A setting cannot break out of its literal.
    FakeSqlConnection quoting(50000);
    DetectAndSetCharset(quoting, 0, 50000, "x' OR '1");
    // The setting is lower-cased, turning OR into or, and its quotes are escaped with backslashes,
    // so it stays one literal.
    EXPECT_EQ(quoting.Sent().back(), "SET NAMES 'x\\' or \\'1'");
}

TEST(DetectAndSetCharset, DatabaseLevelOnARealServer) {
    TestServer server;
    testsupport::ScratchDatabase db(server, "charset");
    server.Exec("ALTER DATABASE `" + db.Name() + "` CHARACTER SET latin1");
    auto connection = testsupport::ConnectTo(server);
    ASSERT_TRUE(connection->SelectDb(db.Name()));
    // At level 1 the selected database's latin1 is detected and applied to character_set_client.
    EXPECT_EQ(DetectAndSetCharset(*connection, 1, connection->ServerVersion(), ""), "latin1");
    EXPECT_EQ(QueryScalar(*connection, "SELECT @@character_set_client"), "latin1");
    EXPECT_EQ(DetectAndSetCharset(*connection, 0, connection->ServerVersion(), "utf8mb4"), "utf8mb4");
    EXPECT_EQ(QueryScalar(*connection, "SELECT @@character_set_results"), "utf8mb4");

    // As the dump engines apply it: the rule only names a character set, and the session speaks
    // the dump's, whatever it spoke before.
    ASSERT_TRUE(connection->Query("SET NAMES latin1"));
    // SetDumpNames makes the session utf8mb4. DetectCharset then only returns a name, detected or
    // lower-cased from the setting, and sends no SET NAMES, so all three variables stay utf8mb4.
    EXPECT_TRUE(SetDumpNames(*connection));
    EXPECT_EQ(DetectCharset(*connection, 1, connection->ServerVersion(), ""), "latin1");
    EXPECT_EQ(DetectCharset(*connection, 0, connection->ServerVersion(), "CP1251"), "cp1251");
    for (const char* variable : {"client", "results", "connection"})
        EXPECT_EQ(QueryScalar(*connection, std::string("SELECT @@character_set_") + variable), "utf8mb4")
            << variable;
    // The two characters' UTF-8 bytes come back unchanged, which shows the client's text reaches
    // the server as utf8mb4.
    EXPECT_EQ(QueryScalar(*connection, "SELECT HEX('订单')"), "E8AEA2E58D95");
}

TEST(ListTablesAndViews, TellsTablesFromViewsAndAppends) {
    TestServer server;
    testsupport::ScratchDatabase db(server, "list");
    const std::string q = "`" + db.Name() + "`.";
    server.Exec("CREATE TABLE " + q + "`plain` (a int)");
    server.Exec("CREATE TABLE " + q + "`we``ird` (a int)");
    server.Exec("CREATE VIEW " + q + "`v` AS SELECT a FROM " + q + "`plain`");

    auto connection = testsupport::ConnectTo(server);
    ASSERT_TRUE(connection->SelectDb(db.Name()));
    // The list starts with an entry of its own, to show that the call appends rather than
    // replaces.
    std::vector<STableInfo> tables(1);
    tables[0].TABLE_NAME = "kept";
    ListTablesAndViews(*connection, connection->ServerVersion(), db.Name(), tables);
    std::map<std::string, int> kinds;
    for (std::size_t i = 1; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].DATABASE, db.Name());
        EXPECT_EQ(tables[i].SELECTED, Selected::NotChosen);
        kinds[tables[i].TABLE_NAME] = tables[i].TABLE_TYPE;
    }
    EXPECT_EQ(tables[0].TABLE_NAME, "kept");
    // 1 marks tables and 2 views. The doubled backtick of the CREATE is listed as a single one,
    // the name as the server holds it.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"plain", 1}, {"v", 2}, {"we`ird", 1}}));

    testsupport::ScratchDatabase empty(server, "listempty");
    ASSERT_TRUE(connection->SelectDb(empty.Name()));
    ListTablesAndViews(*connection, connection->ServerVersion(), empty.Name(), tables);
    // An empty database appends nothing: kept plus the three entries from before.
    EXPECT_EQ(tables.size(), 4u);
}

TEST(ListTablesAndViews, OldServersAreNotAskedForTheKind) {
    FakeResult names;
    names.fields = {FakeField("Tables_in_d")};
    // A NULL name is listed as an empty name.
    names.rows = {{"a"}, {std::nullopt}};
    FakeResult view;
    view.fields = {FakeField("View"), FakeField("Create View")};
    view.rows = {{"a", "CREATE VIEW a"}};
    for (unsigned long version : {32319ul, 32320ul}) {
        FakeSqlConnection connection(version);
        connection.Answer("SHOW TABLES", names);
        // This answer carries a View column, so a from a server at 32320 or later is listed as a
        // view.
        connection.Answer("SHOW CREATE TABLE `a`", view);
        std::vector<STableInfo> tables;
        ListTablesAndViews(connection, version, "d", tables);
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(tables[0].TABLE_NAME, "a");
        EXPECT_EQ(tables[1].TABLE_NAME, "");
        // Below 32320 every name is a table and only SHOW TABLES is sent. From 32320 on, each name
        // is looked up with SHOW CREATE TABLE, and the empty name, which no answer matches,
        // becomes Unknown.
        if (version == 32319) {
            EXPECT_EQ(tables[0].TABLE_TYPE, TableType::Table);
            EXPECT_EQ(tables[1].TABLE_TYPE, TableType::Table);
            EXPECT_EQ(connection.Sent(), std::vector<std::string>{"SHOW TABLES"});
        } else {
            EXPECT_EQ(tables[0].TABLE_TYPE, TableType::View);
            EXPECT_EQ(tables[1].TABLE_TYPE, TableType::Unknown); // a table answered by nothing
            EXPECT_EQ(connection.SentStartingWith("SHOW CREATE TABLE").size(), 2u);
        }
    }
    FakeSqlConnection refused(50000);
    // A refused SHOW TABLES leaves the list as it was, here empty.
    refused.Refuse("SHOW TABLES");
    std::vector<STableInfo> tables;
    ListTablesAndViews(refused, 50000, "d", tables);
    EXPECT_TRUE(tables.empty());
}
