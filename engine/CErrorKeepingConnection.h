#pragma once
// A connection that passes every call on to another and keeps the server's error of the last call
// that failed: a refused statement, a result that could not be read, a row stream that ended with
// an error. The dump writers often send more statements after a failure (they put the session
// back), which clears the connection's own error; this one still tells why the step failed.

#include "mysql/CSqlConnection.h"

#include <string>

// The error number and text of a failure; number 0 when none was kept.
struct SServerError {
    unsigned number = 0;
    std::string text;
};

class CErrorKeepingConnection : public CSqlConnection {
public:
    explicit CErrorKeepingConnection(CSqlConnection& connection) : m_connection(connection) {}

    // The error kept since the last call of TakeError; forgets it.
    SServerError TakeError();
    // Keeps the connection's current error when it has one.
    void KeepError();

    bool Query(std::string_view sql) override;
    std::unique_ptr<CSqlResult> StoreResult() override;
    std::unique_ptr<CSqlResult> UseResult() override;
    int NextResult() override;
    unsigned Errno() override { return m_connection.Errno(); }
    std::string Error() override { return m_connection.Error(); }
    bool InTransaction() override { return m_connection.InTransaction(); }
    std::string EscapeString(std::string_view text) override { return m_connection.EscapeString(text); }
    void AppendEscaped(std::string& out, std::string_view text) override {
        m_connection.AppendEscaped(out, text);
    }
    unsigned long ServerVersion() override { return m_connection.ServerVersion(); }
    std::string ServerInfo() override { return m_connection.ServerInfo(); }
    bool SelectDb(const std::string& database) override;

private:
    // Passes ok on, keeping the error when it is false.
    bool Kept(bool ok);
    std::unique_ptr<CSqlResult> Kept(std::unique_ptr<CSqlResult> result);

    CSqlConnection& m_connection;
    SServerError m_kept;
};
