#include "mysql/ServerConnection.h"

#include <errmsg.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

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

} // namespace

CMySQLConnection* ConnectServer(CMySQLConnection& connection, const SMySQLServer& server) {
    return ConnectServer(connection, server, ConnectTimeouts{});
}

CMySQLConnection* ConnectServer(CMySQLConnection& connection, const SMySQLServer& server,
                                const ConnectTimeouts& timeouts) {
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
    if (server.SSL == 1) {
        const SSSLOptions& ssl = server.SSL_OPTIONS;
        mysql_ssl_set(mysql, SslSetting(ssl.KEY_FILE), SslSetting(ssl.CERT_FILE), SslSetting(ssl.CA_FILE),
                      SslSetting(ssl.CA_PATH), SslSetting(ssl.CIPHER));
        my_bool enforce = 1;
        mysql_options(mysql, MYSQL_OPT_SSL_ENFORCE, &enforce);
        // With a certificate authority the server's certificate is checked, not only encrypted to.
        my_bool verify = !ssl.CA_FILE.empty() || !ssl.CA_PATH.empty();
        mysql_options(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
    }
    unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(mysql, MYSQL_OPT_PROTOCOL, &protocol);
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeouts.connectSeconds);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &timeouts.readSeconds);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &timeouts.writeSeconds);
    // The client's own character set: names and escaping in Unicode (the character-set rule may
    // change the session's character sets afterwards).
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");

    if (!mysql_real_connect(mysql, server.SERVER.c_str(), server.USERNAME.c_str(), server.PASSWORD.c_str(),
                            nullptr, server.PORT, nullptr, clientFlags)) {
        connection.KeepConnectError(mysql_errno(mysql), mysql_error(mysql));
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
