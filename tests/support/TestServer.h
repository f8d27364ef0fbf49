#pragma once
// Access to the throwaway MariaDB servers that the CTest fixtures start (scripts/test-server.sh).

#include <mysql.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct TestServerInfo {
    std::string host;
    unsigned port = 0;
    std::string user;
    std::string password;
    std::string socket;
};

using Row = std::vector<std::string>; // NULL comes back as "NULL"

// What the server.env file that scripts/test-server.sh writes says; fails the test when it is missing.
TestServerInfo ReadServerEnvFile(const std::string& path);

// The server the wizard and window tests browse. Listing a server's tables opens every table of
// every database (SHOW CREATE TABLE), and such a listing waits on, and can deadlock with, a session
// that holds the tables it restores locked (LOCK TABLES ... WRITE, then ALTER TABLE ... ENABLE KEYS
// of a table that other tables reference): so tests that list every database use this server, and
// tests that replay dumps use the other two.
inline constexpr const char* kBrowsedServer = "mariadb3";

class TestServer {
public:
    // name: "mariadb" (first server), "mariadb2" (second server) or kBrowsedServer.
    explicit TestServer(const std::string& name = "mariadb");
    // The server that a server.env file describes (PrivateTestServer.h).
    explicit TestServer(TestServerInfo info);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    const TestServerInfo& Info() const { return m_info; }

    // A connection of its own over TCP; fails the test when it cannot connect.
    MYSQL* Connection();
    // Runs one statement; fails the test on error.
    void Exec(const std::string& sql);
    // Runs one statement and returns its rows.
    std::vector<Row> Query(const std::string& sql);
    // The first column of the first row, or "" when there is none.
    std::string Scalar(const std::string& sql);
    // Runs the standard command-line client on a file or a text; returns its exit code.
    int RunClientOnFile(const std::string& path, const std::string& database = "");
    int RunClient(const std::string& sqlText, const std::string& database = "");
    // The client arguments (host, port, user, password) for other tools such as mariadb-dump.
    std::vector<std::string> ClientArgs() const;

private:
    TestServerInfo m_info;
    MYSQL* m_conn = nullptr;
};

// Creates a database with a unique name on construction and drops it on destruction.
class ScratchDatabase {
public:
    ScratchDatabase(TestServer& server, const std::string& prefix);
    ~ScratchDatabase();
    const std::string& Name() const { return m_name; }

private:
    TestServer& m_server;
    std::string m_name;
};

// CHECKSUM TABLE of every base table of a database, by table name, for comparing copies.
std::vector<Row> TableChecksums(TestServer& server, const std::string& database);

// The definitions of the views, triggers, routines and events of a database, normalised so that
// two copies of one database compare equal (the database name as a qualifier, bare or quoted, and
// DEFINER clauses removed, and in views the introducers of the view's own client character set).
std::vector<Row> ObjectDefinitions(TestServer& server, const std::string& database);

} // namespace testsupport
