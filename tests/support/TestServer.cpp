/*
 * Gives tests access to the shared MariaDB test servers: a TestServer reads a server's host, port
 * and login from its server.env file, opens one lazily made connection, and runs statements
 * through it or through the mariadb command-line client. ScratchDatabase uses a TestServer to make
 * and drop a uniquely named database around a test. TableChecksums and ObjectDefinitions read a
 * database back through Query so that two copies can be compared row by row. Every failure is
 * reported with ADD_FAILURE, which fails the test but lets it go on, so callers get empty or
 * default results rather than an exception.
 */
#include "support/TestServer.h"

#include "support/Process.h"
#include "support/SampleDatabases.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace testsupport {

// Each line is KEY=value split at the first '=', so a password may itself contain '='; lines
// without '=' and unknown keys are skipped, and a key given twice keeps its last value.
TestServerInfo ReadServerEnvFile(const std::string& path) {
    TestServerInfo info;
    std::ifstream in(path);
    if (!in) {
        // A missing file yields a default TestServerInfo with port 0 and empty strings, which
        // makes the later connect fail too.
        ADD_FAILURE() << "test server is not running (" << path << " missing)";
        return info;
    }
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "HOST")
            info.host = value;
        else if (key == "PORT")
            info.port = static_cast<unsigned>(std::stoul(value));
        else if (key == "USER")
            info.user = value;
        else if (key == "PASSWORD")
            info.password = value;
        else if (key == "SOCKET")
            info.socket = value;
    }
    return info;
}

namespace {

// The CTest fixtures run the test servers only for the tests registered as needing them, and give
// those tests the names of their servers in DORVANE_FIXTURE_SERVERS ("mariadb+mariadb2"). A test
// that reaches for a server it was not registered with fails here, rather than finding the server
// by the luck of another test having started it.
void ExpectRegisteredServer(const std::string& name) {
    // Without the variable the test fails but goes on, so the constructor still tries to read the
    // server's file.
    const char* servers = std::getenv("DORVANE_FIXTURE_SERVERS");
    if (!servers) {
        ADD_FAILURE() << "this test needs the test server " << name
                      << " but runs without servers: put its source in the server/ folder of its "
                         "program's tests, and run it through ctest";
        return;
    }
    std::stringstream list(servers);
    // The list splits at '+' and names must match whole: "mariadb+mariadb2" yields "mariadb" and
    // "mariadb2", and "mariadb" does not match the entry "mariadb2".
    for (std::string server; std::getline(list, server, '+');)
        if (server == name)
            return;
    ADD_FAILURE() << "this test needs the test server " << name << " but its program is registered with "
                  << servers << " only (SERVERS in tests/CMakeLists.txt)";
}

} // namespace

TestServer::TestServer(const std::string& name) {
    ExpectRegisteredServer(name);
    // For the name "mariadb2" this reads DORVANE_TEST_SERVER_DIR followed by
    // "/mariadb2/server.env".
    m_info = ReadServerEnvFile(std::string(DORVANE_TEST_SERVER_DIR) + "/" + name + "/server.env");
}

// Takes the details as given and skips the fixture registration check.
TestServer::TestServer(TestServerInfo info) : m_info(std::move(info)) {}

TestServer::~TestServer() {
    // The connection exists only once Connection() has been called.
    if (m_conn)
        mysql_close(m_conn);
}

MYSQL* TestServer::Connection() {
    if (m_conn)
        return m_conn;
    // The handle is made once and kept even when the connect fails, so later calls return it
    // without trying again.
    m_conn = mysql_init(nullptr);
    unsigned timeout = 10;
    mysql_options(m_conn, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(m_conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // No default database is selected, so statements qualify their names or select one themselves.
    if (!mysql_real_connect(m_conn, m_info.host.c_str(), m_info.user.c_str(), m_info.password.c_str(),
                            nullptr, m_info.port, nullptr, 0)) {
        ADD_FAILURE() << "cannot connect to the test server: " << mysql_error(m_conn);
    }
    return m_conn;
}

void TestServer::Exec(const std::string& sql) {
    MYSQL* c = Connection();
    // Tests share the server: DDL beside other tests' DDL is at times rolled back as a deadlock,
    // which undoes only this statement outside a transaction; it is sent again.
    const bool alone = (c->server_status & SERVER_STATUS_IN_TRANS) == 0 &&
                       (c->server_status & SERVER_STATUS_AUTOCOMMIT) != 0;
    // InnoDB removes the files of a dropped table's full-text index in the background: a DROP
    // DATABASE that finds them still there fails with 1010 ("Directory not empty") and succeeds
    // once they are gone, so it is sent again after a short wait.
    int deadlocks = 1, busyFolders = 1;
    while (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        // Deadlock retries happen only outside a transaction with autocommit on; deadlocks goes
        // from 1 to 5, so there are at most five tries in all.
        if (alone && mysql_errno(c) == 1213 && deadlocks < 5) {
            ++deadlocks;
        } else if (mysql_errno(c) == 1010 && busyFolders < 100) {
            ++busyFolders;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } else {
            break;
        }
    }
    // This also reports the error that ended the retries, and SQL text is cut to 500 characters in
    // the message.
    if (mysql_errno(c) != 0) {
        ADD_FAILURE() << "statement failed: " << mysql_error(c) << "\n" << sql.substr(0, 500);
        return;
    }
    // Every result set is read and freed, since the client library refuses the next command while
    // results are still pending on the connection.
    do {
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
    } while (mysql_next_result(c) == 0);
}

std::vector<Row> TestServer::Query(const std::string& sql) {
    std::vector<Row> rows;
    MYSQL* c = Connection();
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        ADD_FAILURE() << "query failed: " << mysql_error(c) << "\n" << sql.substr(0, 500);
        return rows;
    }
    // A statement without a result set gives a null result here and an empty row list.
    MYSQL_RES* res = mysql_store_result(c);
    if (!res)
        return rows;
    unsigned n = mysql_num_fields(res);
    while (MYSQL_ROW r = mysql_fetch_row(res)) {
        unsigned long* len = mysql_fetch_lengths(res);
        Row row;
        for (unsigned i = 0; i < n; ++i)
            row.push_back(r[i] ? std::string(r[i], len[i]) : std::string("NULL"));
        rows.push_back(std::move(row));
    }
    mysql_free_result(res);
    return rows;
}

std::string TestServer::Scalar(const std::string& sql) {
    auto rows = Query(sql);
    // An empty string means no rows or no columns; a NULL value comes back as "NULL".
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

std::vector<std::string> TestServer::ClientArgs() const {
    // --no-defaults is first because the client accepts it only there; --protocol=TCP makes the
    // client use the port even when the host is "localhost".
    return {"--no-defaults",         "--host=" + m_info.host,         "--port=" + std::to_string(m_info.port),
            "--user=" + m_info.user, "--password=" + m_info.password, "--protocol=TCP"};
}

int TestServer::RunClientOnFile(const std::string& path, const std::string& database) {
    std::vector<std::string> argv{"mariadb"};
    for (auto& a : ClientArgs())
        argv.push_back(a);
    // The database is passed after the options as the client's positional database argument.
    if (!database.empty())
        argv.push_back(database);
    ProcessResult r = RunProcess(argv, path);
    if (r.exitCode != 0)
        ADD_FAILURE() << "mariadb client failed on " << path << ": " << r.output.substr(0, 2000);
    return r.exitCode;
}

int TestServer::RunClient(const std::string& sqlText, const std::string& database) {
    // The folder and its input.sql are removed when this function returns, after the client has
    // finished with them.
    TempFolder folder;
    std::string path = folder.File("input.sql");
    WriteWholeFile(path, sqlText);
    return RunClientOnFile(path, database);
}

ScratchDatabase::ScratchDatabase(TestServer& server, const std::string& prefix) : m_server(server) {
    // The counter is shared by every ScratchDatabase in the process and the process id sets
    // processes apart on a shared server, giving names such as "dump_4242_0", then "dump_4242_1".
    static std::atomic<int> counter{0};
    m_name = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    // The drop clears a database of the same name left behind by an earlier process that had the
    // same id.
    m_server.Exec("DROP DATABASE IF EXISTS `" + m_name + "`");
    m_server.Exec("CREATE DATABASE `" + m_name + "`");
}

ScratchDatabase::~ScratchDatabase() {
    m_server.Exec("DROP DATABASE IF EXISTS `" + m_name + "`");
}

std::vector<Row> TableChecksums(TestServer& server, const std::string& database) {
    std::vector<Row> result;
    auto tables = server.Query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                               database + "' AND TABLE_TYPE='BASE TABLE' ORDER BY TABLE_NAME");
    for (auto& t : tables) {
        // CHECKSUM TABLE returns the table name and then the checksum, so the checksum is column
        // 1; a missing row gives an empty checksum.
        auto rows = server.Query("CHECKSUM TABLE " + QuoteName(database, t[0]));
        // Each row is {table name, checksum}, ordered by table name.
        result.push_back({t[0], rows.empty() ? "" : rows[0][1]});
    }
    return result;
}

std::vector<Row> ObjectDefinitions(TestServer& server, const std::string& database) {
    std::vector<Row> result;
    std::string quoted = "`" + database + "`.";
    const std::string bare = database + ".";
    // A bare qualifier begins where no name or variable goes on.
    const auto startsName = [&](const std::string& text, std::string::size_type p) {
        // Start of text counts as a space; bytes of 0x80 and above count as name characters so
        // multibyte UTF-8 names are not cut.
        const char before = p == 0 ? ' ' : text[p - 1];
        return !std::isalnum(static_cast<unsigned char>(before)) &&
               static_cast<unsigned char>(before) < 0x80 &&
               std::string_view("_$@.`").find(before) == std::string_view::npos;
    };
    auto normalise = [&](std::string text) {
        for (std::string::size_type p; (p = text.find(quoted)) != std::string::npos;)
            text.erase(p, quoted.size());
        // After an erase p stays put so the text that moved into place is checked too; with
        // database "shop", "(shop.t" becomes "(t" while "myshop.t" and "x.shop.t" stay as they
        // are.
        for (std::string::size_type p = 0; (p = text.find(bare, p)) != std::string::npos;) {
            if (startsName(text, p))
                text.erase(p, bare.size());
            else
                ++p;
        }
        // The DEFINER clause goes with its trailing space and AUTO_INCREMENT with its leading
        // space, so the words around them stay singly spaced.
        text = std::regex_replace(text, std::regex("DEFINER=`[^`]*`@`[^`]*` "), "");
        text = std::regex_replace(text, std::regex(" AUTO_INCREMENT=[0-9]+"), "");
        return text;
    };
    std::string where = "='" + database + "'";
    auto collect = [&](const std::string& kind, const std::string& listSql, int textColumn,
                       const std::string& showPrefix) {
        for (auto& name : server.Query(listSql)) {
            auto rows = server.Query(showPrefix + " " + QuoteName(database, name[0]));
            // textColumn picks the definition column of each SHOW CREATE form: 1 for views and
            // tables, 2 for triggers and routines, 3 for events.
            std::string text = rows.empty() ? "" : rows[0][static_cast<size_t>(textColumn)];
            // A view's string literals in its own client character set mean the same with or
            // without that character set's introducer, and the server shows them either way
            // depending on how the view was created.
            if (kind == "VIEW" && !rows.empty())
                text = std::regex_replace(text, std::regex("_" + rows[0][2] + "'"), "'");
            // Each row is {kind, name, normalised text}.
            result.push_back({kind, name[0], normalise(text)});
        }
    };
    // The result holds views, then triggers, functions, procedures, events and base tables, each
    // group sorted by name.
    collect("VIEW",
            "SELECT TABLE_NAME FROM information_schema.VIEWS WHERE TABLE_SCHEMA" + where + " ORDER BY 1", 1,
            "SHOW CREATE VIEW");
    collect("TRIGGER",
            "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA" + where +
                " ORDER BY 1",
            2, "SHOW CREATE TRIGGER");
    collect("FUNCTION",
            "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_TYPE='FUNCTION' AND "
            "ROUTINE_SCHEMA" +
                where + " ORDER BY 1",
            2, "SHOW CREATE FUNCTION");
    collect("PROCEDURE",
            "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_TYPE='PROCEDURE' AND "
            "ROUTINE_SCHEMA" +
                where + " ORDER BY 1",
            2, "SHOW CREATE PROCEDURE");
    collect("EVENT",
            "SELECT EVENT_NAME FROM information_schema.EVENTS WHERE EVENT_SCHEMA" + where + " ORDER BY 1", 3,
            "SHOW CREATE EVENT");
    collect("TABLE",
            "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_TYPE='BASE TABLE' AND "
            "TABLE_SCHEMA" +
                where + " ORDER BY 1",
            1, "SHOW CREATE TABLE");
    return result;
}

} // namespace testsupport
