#pragma once
// An open connection to a server, as the dump writers and the connection functions use it: the
// thin seam over the MySQL C API. The real one is CMySQLConnection; tests can answer queries with
// results of their own to reach server versions that no test server has.

#include "mysql/CSqlResult.h"

#include <memory>
#include <string>
#include <string_view>

class CSqlConnection {
public:
    virtual ~CSqlConnection() = default;

    // Sends one statement of exactly this length (mysql_real_query); true when the server took it.
    virtual bool Query(std::string_view sql) = 0;
    // The whole result of the last statement (mysql_store_result); nullptr when it has none or
    // reading it failed (Errno tells which).
    virtual std::unique_ptr<CSqlResult> StoreResult() = 0;
    // The result of the last statement as a row stream (mysql_use_result): the connection is busy
    // with it until it is destroyed.
    virtual std::unique_ptr<CSqlResult> UseResult() = 0;

    // The two halves of Query, for a caller that works while the server runs the statement: SendQuery
    // sends it without waiting (mysql_send_query; false when it could not be sent), and
    // ReadQueryResult waits for the server's answer and reads the head of the first result
    // (mysql_read_query_result; false when the statement was refused). In between the connection
    // must not be used for anything else. By default the statement runs at once.
    virtual bool SendQuery(std::string_view sql) {
        m_sentQueryTaken = Query(sql);
        return true;
    }
    virtual bool ReadQueryResult() { return m_sentQueryTaken; }

    // Moves on to the next result of a statement that gives several (a CALL): 0 when there is
    // one, -1 when there are no more, above 0 when reading failed (mysql_next_result).
    virtual int NextResult() = 0;

    virtual unsigned Errno() = 0;
    // True when the next statement runs inside a transaction: one is open or autocommit is off
    // (the server status of the last reply). Outside one, a statement the server rolled back
    // undid only itself.
    virtual bool InTransaction() = 0;
    virtual std::string Error() = 0;

    // The text escaped for a string literal between single quotes, in the connection's character
    // set, always in the backslash form that a dump's own sql_mode reads
    // (mysql_real_escape_string as on a session without NO_BACKSLASH_ESCAPES).
    virtual std::string EscapeString(std::string_view text) = 0;
    // The same escaped text appended to out, for the values of a dump: no string of its own.
    virtual void AppendEscaped(std::string& out, std::string_view text) { out += EscapeString(text); }

    // major * 10000 + minor * 100 + patch level (mysql_get_server_version).
    virtual unsigned long ServerVersion() = 0;
    // The server's version text (mysql_get_server_info).
    virtual std::string ServerInfo() = 0;
    // Makes a database current (mysql_select_db).
    virtual bool SelectDb(const std::string& database) = 0;

    // Turns the session's multi-statement mode on or off (mysql_set_server_option): while it is
    // on, one Query may carry several statements separated by ";", each with its own results
    // (NextResult), and the server stops at the first that fails. False when the mode cannot be
    // set; a connection without it runs every statement by itself.
    virtual bool SetMultiStatements(bool on) { return !on; }
    // Whether the session reads a backslash in a quoted string as an escape: false when its sql_mode
    // holds NO_BACKSLASH_ESCAPES (the server status of the last reply).
    virtual bool BackslashEscapes() { return true; }
    // Whether a byte 0x5C ("\\") may be the last byte of a character of more than one byte in the
    // session's client character set (big5, cp932, gbk, gb18030, sjis), as far as the connection
    // knows it; true when it does not know.
    virtual bool BackslashMayEndACharacter() { return true; }

private:
    bool m_sentQueryTaken = false; // what Query answered to the default SendQuery
};
