#pragma once
// A connection that answers from a script instead of a server, for what no test server can show:
// server versions below the one we have, failures at chosen points, rows produced on demand. Every
// test of normal behaviour uses the real server (TestServer.h).

#include "mysql/CSqlConnection.h"

#include <mysql.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using FakeValue = std::optional<std::string>; // nullopt is SQL NULL
using FakeRow = std::vector<FakeValue>;

SSqlField FakeField(const std::string& name, unsigned type = MYSQL_TYPE_VAR_STRING, unsigned flags = 0,
                    unsigned charsetnr = 45);

struct FakeResult {
    std::vector<SSqlField> fields;
    std::vector<FakeRow> rows;
    // Rows made on demand after the fixed ones: called with the row's index, returns false at the end.
    std::function<bool(std::size_t index, FakeRow& row)> generator;
    // The rows end with a failure instead of their end.
    bool failAtEnd = false;
    // Field(i) gives nullptr from this column on.
    unsigned describedFields = ~0u;
};

// The answer of SHOW COLUMNS for a table of plain INT columns of these names.
FakeResult FakeShowColumns(const std::vector<std::string>& names);

// The statement that reads an account's grants (CAccountGrants) begins with this; its answer has
// one row per privilege: reach ("global", "database", "table", "procedures"), object, privilege.
inline constexpr const char* kFakeGrantsQuery = "SELECT g.reach";
FakeResult FakeGrants(const std::vector<FakeRow>& rows);

class FakeSqlConnection : public CSqlConnection {
public:
    explicit FakeSqlConnection(unsigned long serverVersion = 101100,
                               std::string serverInfo = "10.11.0-MariaDB");

    // A statement that begins with prefix gets this result (the first matching answer wins).
    void Answer(const std::string& prefix, FakeResult result);
    // A statement that begins with prefix is refused; only the first `times` times when given.
    void Refuse(const std::string& prefix, unsigned errorNumber = 1064, const std::string& error = "refused",
                std::optional<unsigned> times = std::nullopt);
    // What InTransaction answers.
    void SetInTransaction(bool inTransaction) { m_inTransaction = inTransaction; }
    // Every statement sent, in order.
    const std::vector<std::string>& Sent() const { return m_sent; }
    // The statements sent that begin with prefix.
    std::vector<std::string> SentStartingWith(const std::string& prefix) const;

    bool Query(std::string_view sql) override;
    std::unique_ptr<CSqlResult> StoreResult() override;
    std::unique_ptr<CSqlResult> UseResult() override;
    int NextResult() override { return -1; }
    unsigned Errno() override { return m_errno; }
    std::string Error() override { return m_error; }
    bool InTransaction() override { return m_inTransaction; }
    std::string EscapeString(std::string_view text) override;
    unsigned long ServerVersion() override { return m_version; }
    std::string ServerInfo() override { return m_info; }
    bool SelectDb(const std::string& database) override;

private:
    struct Rule {
        std::string prefix;
        bool refuse = false;
        unsigned errorNumber = 0;
        std::string error;
        std::optional<unsigned> refusalsLeft; // nullopt: refused every time
        FakeResult result;
    };

    unsigned long m_version;
    std::string m_info;
    std::vector<Rule> m_rules;
    std::vector<std::string> m_sent;
    std::optional<FakeResult> m_pending;
    unsigned m_errno = 0;
    std::string m_error;
    bool m_inTransaction = false;
};

} // namespace testsupport
