#pragma once
// A connection handle of the MySQL C API behind the CSqlConnection seam. The object owns its
// MYSQL record: it is initialised (mysql_init) when the object is made and closed (mysql_close)
// by CloseConnection or when the object goes. ConnectServer opens it with a server record.
//
// One thread uses a connection at a time. The one exception is Shutdown, which any thread may
// call to cut the connection off under a thread that is blocked on it: the socket is shut down,
// so the owner's next read or write fails, and the owner still closes the handle itself.

#include "mysql/CSqlConnection.h"

#include <mysql.h>

#include <mutex>

class CMySQLConnection : public CSqlConnection {
public:
    CMySQLConnection();
    ~CMySQLConnection() override;
    CMySQLConnection(const CMySQLConnection&) = delete;
    CMySQLConnection& operator=(const CMySQLConnection&) = delete;

    // The MYSQL record, initialised again when it was closed; nullptr only when mysql_init fails.
    MYSQL* Handle();
    // mysql_close; the object can be connected again afterwards.
    void Close();
    // Shuts the connection's socket down from any thread (see above). Nothing when not connected.
    void Shutdown();
    // Remembers why the last connect failed: once the handle is closed, Errno and Error report
    // this, so a caller can close a failed connection first and show its error afterwards.
    void KeepConnectError(unsigned number, const std::string& text);

    bool Query(std::string_view sql) override;
    bool SendQuery(std::string_view sql) override;
    bool ReadQueryResult() override;
    std::unique_ptr<CSqlResult> StoreResult() override;
    std::unique_ptr<CSqlResult> UseResult() override;
    int NextResult() override;
    unsigned Errno() override;
    bool InTransaction() override;
    std::string Error() override;
    std::string EscapeString(std::string_view text) override;
    void AppendEscaped(std::string& out, std::string_view text) override;
    unsigned long ServerVersion() override;
    std::string ServerInfo() override;
    bool SelectDb(const std::string& database) override;
    bool SetMultiStatements(bool on) override;
    bool BackslashEscapes() override;
    bool BackslashMayEndACharacter() override;

private:
    // How the connection's character set lets a text be escaped (SlashEscape.h): 0 byte by byte
    // (a single-byte set), 3 or 4 as UTF-8 of characters up to that long, kLibraryEscaping all by
    // the library (multi-byte sets whose characters may hold ASCII bytes).
    static constexpr std::size_t kLibraryEscaping = ~std::size_t{0};
    std::size_t BytewiseEscaping(MYSQL* mysql);
    // mysql_real_escape_string, always with backslashes, appended to out.
    static void AppendLibraryEscaped(MYSQL* mysql, std::string& out, std::string_view text);

    std::mutex m_lock; // guards m_mysql against Shutdown from another thread
    MYSQL* m_mysql = nullptr;
    bool m_multiStatements = false; // the session's mode, off on every new connection
    unsigned m_connectErrno = 0;
    std::string m_connectError;
    // The character set BytewiseEscaping last looked at, and its answer.
    const void* m_escapingCharset = nullptr;
    std::size_t m_utf8Longest = kLibraryEscaping;
};
