#include "mysql/ServerConnection.h"

#include "mysql/SslFileCopies.h"

#include <errmsg.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <set>
#include <sstream>

namespace {

// An empty SSL setting means "not given"; the library would take an empty text for a file name.
const char* SslSetting(const std::string& value) {
    return value.empty() ? nullptr : value.c_str();
}

void EnableKeepAlive(MYSQL* mysql) {
    my_socket socket = mysql_get_socket(mysql);
    if (socket == MARIADB_INVALID_SOCKET)
        return;
    int on = 1, idle = 60, interval = 10, count = 6;
    setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

// How often a connection being opened asks its stop check.
constexpr std::chrono::milliseconds kStopCheckInterval{100};

// Waits for what the library waits for (the status of a non-blocking call) in slices, asking the
// stop check between them. The events that came, MYSQL_WAIT_TIMEOUT when the library's time ran
// out, or 0 when the check said stop.
int WaitAsLibraryAsks(MYSQL* mysql, int status, const std::function<bool()>& stopped) {
    using Clock = std::chrono::steady_clock;
    const bool limited = (status & MYSQL_WAIT_TIMEOUT) != 0;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(limited ? mysql_get_timeout_value_ms(mysql) : 0);
    pollfd socket{static_cast<int>(mysql_get_socket(mysql)), 0, 0};
    if (status & MYSQL_WAIT_READ)
        socket.events |= POLLIN;
    if (status & MYSQL_WAIT_WRITE)
        socket.events |= POLLOUT;
    if (status & MYSQL_WAIT_EXCEPT)
        socket.events |= POLLPRI;
    for (;;) {
        if (stopped())
            return 0;
        auto slice = kStopCheckInterval;
        if (limited) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left <= std::chrono::milliseconds::zero())
                return MYSQL_WAIT_TIMEOUT;
            slice = std::min(slice, left);
        }
        socket.revents = 0;
        const int ready = poll(&socket, 1, static_cast<int>(slice.count()));
        if (ready < 0 && errno != EINTR)
            return status & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT); // the call fails
        if (ready <= 0)
            continue;
        if (socket.revents & (POLLERR | POLLHUP | POLLNVAL))
            return status & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT);
        return ((socket.revents & POLLIN) ? MYSQL_WAIT_READ : 0) |
               ((socket.revents & POLLOUT) ? MYSQL_WAIT_WRITE : 0) |
               ((socket.revents & POLLPRI) ? MYSQL_WAIT_EXCEPT : 0);
    }
}

// mysql_real_connect; with a stop check, made of non-blocking steps with the check between them.
// False when the connection failed or the check said stop (stoppedMeanwhile tells which).
bool RealConnect(MYSQL* mysql, const SMySQLServer& server, unsigned long clientFlags,
                 const std::function<bool()>& stopped, bool& stoppedMeanwhile) {
    stoppedMeanwhile = false;
    if (!stopped)
        return mysql_real_connect(mysql, server.SERVER.c_str(), server.USERNAME.c_str(),
                                  server.PASSWORD.c_str(), nullptr, server.PORT, nullptr,
                                  clientFlags) != nullptr;
    mysql_options(mysql, MYSQL_OPT_NONBLOCK, nullptr);
    MYSQL* connected = nullptr;
    int status =
        mysql_real_connect_start(&connected, mysql, server.SERVER.c_str(), server.USERNAME.c_str(),
                                 server.PASSWORD.c_str(), nullptr, server.PORT, nullptr, clientFlags);
    while (status != 0) {
        const int events = WaitAsLibraryAsks(mysql, status, stopped);
        if (events == 0) {
            stoppedMeanwhile = true;
            return false;
        }
        status = mysql_real_connect_cont(&connected, mysql, events);
    }
    return connected != nullptr;
}

} // namespace

CMySQLConnection* ConnectServer(CMySQLConnection& connection, const SMySQLServer& server,
                                const SConnectLimits& limits, const std::function<bool()>& stopped) {
    connection.KeepConnectError(0, std::string());
    MYSQL* mysql = connection.Handle();
    if (!mysql) {
        connection.KeepConnectError(CR_OUT_OF_MEMORY, "The connection handle cannot be made");
        return nullptr;
    }
    unsigned long clientFlags = 0;
    if (server.COMPRESSION == 1) {
        mysql_options(mysql, MYSQL_OPT_COMPRESS, nullptr);
        clientFlags = CLIENT_COMPRESS;
    }
    // The library reads the SSL files during the connect: it gets copies it cannot be held on.
    SslFileCopies sslFiles;
    if (server.SSL == 1) {
        const SSSLOptions& ssl = server.SSL_OPTIONS;
        if (std::string problem; !sslFiles.Take(ssl, problem)) {
            connection.KeepConnectError(CR_SSL_CONNECTION_ERROR, "SSL connection error: " + problem);
            connection.Close();
            return nullptr;
        }
        mysql_ssl_set(mysql, sslFiles.Key(), sslFiles.Cert(), sslFiles.Ca(), sslFiles.CaPath(),
                      SslSetting(ssl.CIPHER));
        my_bool enforce = 1;
        mysql_options(mysql, MYSQL_OPT_SSL_ENFORCE, &enforce);
        // With a certificate authority the server's certificate is checked, not only encrypted to.
        my_bool verify = !ssl.CA_FILE.empty() || !ssl.CA_PATH.empty();
        mysql_options(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
    }
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(mysql, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &limits.nConnectSeconds);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &limits.nReadSeconds);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &limits.nWriteSeconds);
    // A statement never makes the client read a local file: the library would answer a LOAD DATA
    // LOCAL INFILE, of a dump being restored or of the server itself, by opening the file it names
    // with the runner's rights (and a FIFO there would block it for good). The server refuses the
    // statement instead.
    unsigned noLocalFiles = 0;
    mysql_options(mysql, MYSQL_OPT_LOCAL_INFILE, &noLocalFiles);
    // The client's own character set: names and escaping in Unicode (the character-set rule may
    // change the session's character sets afterwards).
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");

    bool stoppedMeanwhile = false;
    if (!RealConnect(mysql, server, clientFlags, stopped, stoppedMeanwhile)) {
        if (!stoppedMeanwhile) {
            connection.KeepConnectError(mysql_errno(mysql), mysql_error(mysql));
            return nullptr;
        }
        // The attempt is abandoned half-way: the socket goes first, so closing sends nothing.
        connection.Shutdown();
        connection.Close();
        connection.KeepConnectError(CR_CONNECTION_ERROR, "The connection attempt was stopped");
        return nullptr;
    }
    // SSL asked for is SSL or no connection: the library would go on in plain text with a server
    // that offers none.
    if (server.SSL == 1 && !mysql_get_ssl_cipher(mysql)) {
        connection.KeepConnectError(
            CR_SSL_CONNECTION_ERROR,
            "SSL connection error: SSL is required, but the server does not support it");
        connection.Close();
        return nullptr;
    }
    EnableKeepAlive(mysql);
    PrepareSession(connection);
    return &connection;
}

void CloseConnection(CMySQLConnection& connection) {
    connection.Close();
}

bool PrepareSession(CSqlConnection& connection) {
    if (connection.ServerVersion() < 40100)
        return true;
    if (!connection.Query("SELECT @@SESSION.sql_mode"))
        return false;
    std::unique_ptr<CSqlResult> result = connection.StoreResult();
    if (!result)
        return false;
    std::string mode = result->FetchRow() ? result->Text(0) : std::string();
    result.reset();

    static const std::set<std::string> quotingModes{
        "NO_BACKSLASH_ESCAPES", "ANSI_QUOTES", "ANSI", "DB2", "MAXDB", "MSSQL", "ORACLE", "POSTGRESQL"};
    std::string kept;
    bool changed = false;
    std::istringstream names(mode);
    for (std::string name; std::getline(names, name, ',');) {
        if (quotingModes.count(name)) {
            changed = true;
            continue;
        }
        if (!name.empty())
            kept += (kept.empty() ? "" : ",") + name;
    }
    std::string sql = "SET SESSION net_write_timeout = 3600";
    if (changed)
        sql += ", SESSION sql_mode = '" + connection.EscapeString(kept) + "'";
    return connection.Query(sql);
}
