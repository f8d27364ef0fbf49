/*
 * Wraps a MySQL C API handle behind CSqlConnection. Every call reaches the MYSQL record through
 * Handle, which creates the record under m_lock when it is missing, so a closed connection is
 * initialised again on its next use. Results come back as CMySQLResult, buffered by StoreResult or
 * streamed by UseResult. Escaping picks, per connection character set, between byte-wise slash
 * escaping and the library's own, and caches that choice. Shutdown is the one call meant for
 * another thread.
 */
#include "mysql/CMySQLConnection.h"

#include "mysql/CMySQLResult.h"
#include "mysql/SlashEscape.h"

#include <sys/socket.h>

#include <string_view>

CMySQLConnection::CMySQLConnection() {
    Handle();
}

CMySQLConnection::~CMySQLConnection() {
    Close();
}

MYSQL* CMySQLConnection::Handle() {
    std::lock_guard lock(m_lock);
    if (!m_mysql)
        m_mysql = mysql_init(nullptr);
    return m_mysql;
}

void CMySQLConnection::Close() {
    std::lock_guard lock(m_lock);
    if (m_mysql)
        mysql_close(m_mysql);
    m_mysql = nullptr;
    // A new connection starts with multi-statements off, so the cached mode is reset along with
    // the record.
    m_multiStatements = false;
}

void CMySQLConnection::Shutdown() {
    std::lock_guard lock(m_lock);
    if (!m_mysql)
        return;
    my_socket socket = mysql_get_socket(m_mysql);
    // An invalid socket, as on a handle that was never connected, leaves nothing to shut down.
    if (socket == MARIADB_INVALID_SOCKET)
        return;
    // When the owner closes the handle, the server is to hear a reset at once: an orderly close
    // would leave a server thread that is still sending rows waiting, with its locks, until the
    // closed socket times out.
    linger abort{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::shutdown(socket, SHUT_RDWR);
}

bool CMySQLConnection::Query(std::string_view sql) {
    return mysql_real_query(Handle(), sql.data(), sql.size()) == 0;
}

bool CMySQLConnection::SendQuery(std::string_view sql) {
    return mysql_send_query(Handle(), sql.data(), sql.size()) == 0;
}

bool CMySQLConnection::ReadQueryResult() {
    return mysql_read_query_result(Handle()) == 0;
}

std::unique_ptr<CSqlResult> CMySQLConnection::StoreResult() {
    MYSQL_RES* result = mysql_store_result(Handle());
    // A null MYSQL_RES is returned as nullptr, both on error and for statements that give no
    // result set.
    if (!result)
        return nullptr;
    return std::make_unique<CMySQLResult>(m_mysql, result, false);
}

std::unique_ptr<CSqlResult> CMySQLConnection::UseResult() {
    MYSQL_RES* result = mysql_use_result(Handle());
    if (!result)
        return nullptr;
    return std::make_unique<CMySQLResult>(m_mysql, result, true);
}

void CMySQLConnection::KeepConnectError(unsigned number, const std::string& text) {
    m_connectErrno = number;
    m_connectError = text;
}

int CMySQLConnection::NextResult() {
    // Passes on mysql_next_result's answer: 0 when another result follows, -1 when none does, and
    // above 0 on error.
    return mysql_next_result(Handle());
}

bool CMySQLConnection::SetMultiStatements(bool on) {
    // The server is asked only when the mode changes, and the cached mode changes only once the
    // server has accepted it.
    if (on == m_multiStatements)
        return true;
    if (mysql_set_server_option(Handle(), on ? MYSQL_OPTION_MULTI_STATEMENTS_ON
                                             : MYSQL_OPTION_MULTI_STATEMENTS_OFF) != 0)
        return false;
    m_multiStatements = on;
    return true;
}

bool CMySQLConnection::BackslashEscapes() {
    return !m_mysql || (m_mysql->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES) == 0;
}

bool CMySQLConnection::BackslashMayEndACharacter() {
    const char* name = m_mysql ? mysql_character_set_name(m_mysql) : nullptr;
    if (!name)
        return true;
    // These are the sets whose multi-byte characters may end in a backslash byte; with no handle
    // or no name, the answer errs on yes.
    const std::string_view charset(name);
    return charset == "big5" || charset == "cp932" || charset == "gbk" || charset == "gb18030" ||
           charset == "sjis";
}

unsigned CMySQLConnection::Errno() {
    return m_mysql ? mysql_errno(m_mysql) : m_connectErrno;
}

bool CMySQLConnection::InTransaction() {
    if (!m_mysql)
        return false;
    const unsigned status = m_mysql->server_status;
    // A session with autocommit off counts as in a transaction even before any statement has
    // opened one.
    return (status & SERVER_STATUS_IN_TRANS) != 0 || (status & SERVER_STATUS_AUTOCOMMIT) == 0;
}

std::string CMySQLConnection::Error() {
    return m_mysql ? mysql_error(m_mysql) : m_connectError;
}

std::string CMySQLConnection::EscapeString(std::string_view text) {
    std::string escaped;
    AppendEscaped(escaped, text);
    return escaped;
}

void CMySQLConnection::AppendEscaped(std::string& out, std::string_view text) {
    // Only the owner's thread replaces m_mysql (Shutdown merely reads it), so the owner reads it
    // without the lock: this runs for every value of a dump.
    MYSQL* mysql = m_mysql ? m_mysql : Handle();
    const std::size_t utf8Longest = BytewiseEscaping(mysql);
    if (utf8Longest == kLibraryEscaping) {
        AppendLibraryEscaped(mysql, out, text);
        return;
    }
    AppendSlashEscaped(out, text, utf8Longest, [mysql](std::string& to, std::string_view run) {
        AppendLibraryEscaped(mysql, to, run);
    });
}

std::size_t CMySQLConnection::BytewiseEscaping(MYSQL* mysql) {
    if (!mysql->charset)
        return kLibraryEscaping;
    // The answer is cached by the charset pointer and worked out again only when that pointer
    // changes. For example, latin1, at most one byte, gives 0; a utf8 set of 3 or 4 bytes, such as
    // utf8mb4, gives its length; any other multi-byte set, such as gbk with 2, gives
    // kLibraryEscaping.
    if (mysql->charset != m_escapingCharset) {
        MY_CHARSET_INFO info{};
        mysql_get_character_set_info(mysql, &info);
        const std::string_view name = info.csname ? info.csname : "";
        m_escapingCharset = mysql->charset;
        m_utf8Longest = info.mbmaxlen == 1 ? 0
                        : name.starts_with("utf8") && (info.mbmaxlen == 3 || info.mbmaxlen == 4)
                            ? info.mbmaxlen
                            : kLibraryEscaping;
    }
    return m_utf8Longest;
}

void CMySQLConnection::AppendLibraryEscaped(MYSQL* mysql, std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    // 2n+1 bytes is the most the library can write for n input bytes; the string is cut back to
    // the length it returns.
    out.resize(start + text.size() * 2 + 1);
    // Escaping happens in the client. A session with NO_BACKSLASH_ESCAPES would make the library
    // double quotes instead and leave backslashes alone, which a dump replayed under its own
    // sql_mode reads differently; the flag is masked for the call.
    const unsigned status = mysql->server_status;
    mysql->server_status &= ~static_cast<unsigned>(SERVER_STATUS_NO_BACKSLASH_ESCAPES);
    const unsigned long length =
        mysql_real_escape_string(mysql, out.data() + start, text.data(), text.size());
    mysql->server_status = status;
    out.resize(start + length);
}

unsigned long CMySQLConnection::ServerVersion() {
    // Uses the library's number form: 10.6.12 is 100612.
    return mysql_get_server_version(Handle());
}

std::string CMySQLConnection::ServerInfo() {
    const char* info = mysql_get_server_info(Handle());
    return info ? info : "";
}

bool CMySQLConnection::SelectDb(const std::string& database) {
    return mysql_select_db(Handle(), database.c_str()) == 0;
}
