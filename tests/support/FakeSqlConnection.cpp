/*
 * Scripts a connection for tests. Query records each statement and checks the rules in the order
 * they were added, by prefix. The first rule that matches either sets an error or stores its
 * result as pending. StoreResult or UseResult then hands that result over once, as a FakeSqlResult
 * that serves the fixed rows, then the generated ones. A later Query drops any pending result that
 * was never taken.
 */
#include "support/FakeSqlConnection.h"

namespace testsupport {

namespace {

class FakeSqlResult : public CSqlResult {
public:
    explicit FakeSqlResult(FakeResult result) : m_result(std::move(result)) {}

    unsigned NumFields() const override { return static_cast<unsigned>(m_result.fields.size()); }
    // With a generator, the total is not known in advance, so this counts the FetchRow calls made
    // so far.
    std::uint64_t NumRows() const override { return m_result.generator ? m_index : m_result.rows.size(); }
    const SSqlField* Field(unsigned column) const override {
        // describedFields lets a test make Field return nullptr from some column on, while
        // NumFields still counts every field.
        if (column >= m_result.fields.size() || column >= m_result.describedFields)
            return nullptr;
        return &m_result.fields[column];
    }
    bool FetchRow() override {
        // The generator gets the absolute row index: with 2 fixed rows, its first call is with
        // index 2.
        std::size_t index = m_index++;
        if (index < m_result.rows.size()) {
            m_row = m_result.rows[index];
            return true;
        }
        if (m_result.generator && m_result.generator(index, m_row))
            return true;
        // Failed turns true only after the last fetch, and only with failAtEnd.
        m_failed = m_result.failAtEnd;
        // Cleared, so after the end Value gives nullptr and Length gives 0 for every column.
        m_row.clear();
        return false;
    }
    bool Failed() const override { return m_failed; }
    const char* Value(unsigned column) const override {
        // The pointer goes into m_row and stays valid only until the next FetchRow.
        return column < m_row.size() && m_row[column] ? m_row[column]->data() : nullptr;
    }
    unsigned long Length(unsigned column) const override {
        return column < m_row.size() && m_row[column] ? m_row[column]->size() : 0;
    }

private:
    FakeResult m_result;
    FakeRow m_row;
    std::size_t m_index = 0;
    bool m_failed = false;
};

} // namespace

SSqlField FakeField(const std::string& name, unsigned type, unsigned flags, unsigned charsetnr) {
    SSqlField field;
    field.name = name;
    field.type = type;
    field.flags = flags;
    field.charsetnr = charsetnr;
    return field;
}

FakeResult FakeGrants(const std::vector<FakeRow>& rows) {
    FakeResult result;
    // The columns are in the order the grants rows give their values: reach, object, privilege.
    result.fields = {FakeField("reach"), FakeField("object"), FakeField("privilege")};
    result.rows = rows;
    return result;
}

FakeResult FakeShowColumns(const std::vector<std::string>& names) {
    FakeResult result;
    for (const char* field : {"Field", "Type", "Null", "Key", "Default", "Extra"})
        result.fields.push_back(FakeField(field));
    for (const std::string& name : names)
        result.rows.push_back({name, "int(11)", "YES", "", std::nullopt, ""});
    return result;
}

FakeSqlConnection::FakeSqlConnection(unsigned long serverVersion, std::string serverInfo)
    : m_version(serverVersion), m_info(std::move(serverInfo)) {}

void FakeSqlConnection::Answer(const std::string& prefix, FakeResult result) {
    Rule rule;
    rule.prefix = prefix;
    rule.result = std::move(result);
    m_rules.push_back(std::move(rule));
}

void FakeSqlConnection::Refuse(const std::string& prefix, unsigned errorNumber, const std::string& error,
                               std::optional<unsigned> times) {
    Rule rule;
    rule.refusalsLeft = times;
    rule.prefix = prefix;
    rule.refuse = true;
    rule.errorNumber = errorNumber;
    rule.error = error;
    m_rules.push_back(std::move(rule));
}

std::vector<std::string> FakeSqlConnection::SentStartingWith(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& sql : m_sent)
        if (sql.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(sql);
    return matching;
}

bool FakeSqlConnection::Query(std::string_view sql) {
    // Every statement is recorded, including refused and unmatched ones.
    m_sent.emplace_back(sql);
    // Clears the previous statement's leftover result and error, so Errno reflects only this
    // statement.
    m_pending.reset();
    m_errno = 0;
    m_error.clear();
    for (Rule& rule : m_rules) {
        if (sql.substr(0, rule.prefix.size()) != rule.prefix)
            continue;
        // refusalsLeft == 0u is false for nullopt, so unlimited refusals are never skipped. An
        // exhausted refusal lets later rules match. For example, Refuse("SELECT", 1064, "refused",
        // 1) then Answer("SELECT", r): the first SELECT fails, and the second gets r.
        if (rule.refuse && rule.refusalsLeft == 0u)
            continue;
        if (rule.refuse) {
            if (rule.refusalsLeft)
                --*rule.refusalsLeft;
            m_errno = rule.errorNumber;
            m_error = rule.error;
            return false;
        }
        // The rule keeps its own copy, so the same answer is served again to every matching
        // statement.
        m_pending = rule.result;
        return true;
    }
    // An unmatched statement succeeds with no result, so StoreResult then returns nullptr.
    return true;
}

std::unique_ptr<CSqlResult> FakeSqlConnection::StoreResult() {
    if (!m_pending)
        return nullptr;
    std::unique_ptr<CSqlResult> result = std::make_unique<FakeSqlResult>(std::move(*m_pending));
    m_pending.reset();
    return result;
}

std::unique_ptr<CSqlResult> FakeSqlConnection::UseResult() {
    // Same as StoreResult: the whole result is already in memory, with no streaming.
    return StoreResult();
}

std::string FakeSqlConnection::EscapeString(std::string_view text) {
    // The escapes of the client library for a single-byte character set.
    std::string escaped;
    // For example, O'Brien becomes O\'Brien. A tab is copied as it is.
    for (char c : text) {
        switch (c) {
        case '\0':
            escaped += "\\0";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\x1a':
            escaped += "\\Z";
            break;
        case '\\':
        case '\'':
        case '"':
            escaped += '\\';
            escaped += c;
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool FakeSqlConnection::SelectDb(const std::string& database) {
    // The name goes into backticks unescaped, so a test can match it with a rule: Refuse("USE
    // `shop`") makes SelectDb("shop") fail.
    return Query("USE `" + database + "`");
}

} // namespace testsupport
