#include "mysql/CDumpShortcuts.h"

#include <algorithm>
#include <string_view>

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the server may take the two names for one: it compares table names exactly, or, on a
// server with case-insensitive names, in a collation that also takes some letters for others.
// Only two ASCII names that differ beyond letter case are certainly two.
bool MayBeSameName(std::string_view a, std::string_view b) {
    if (!IsAscii(a) || !IsAscii(b))
        return true;
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

} // namespace

CDumpShortcuts CDumpShortcuts::Read(CSqlConnection& source, const std::string& database) {
    CDumpShortcuts shortcuts;
    std::string name = "'";
    source.AppendEscaped(name, database);
    name += '\'';
    // Per table 0 when no column can be INVISIBLE, generated or FLOAT (a wider test than the one
    // the rows make of SHOW COLUMNS), and 1 when a column's default may call a sequence's function;
    // then the tables that triggers name.
    const std::string sql =
        "SELECT 'c', TABLE_NAME, MAX(EXTRA LIKE '%VIRTUAL%' OR EXTRA LIKE '%STORED%' OR EXTRA LIKE "
        "'%PERSISTENT%' OR EXTRA LIKE '%INVISIBLE%' OR COLUMN_TYPE LIKE '%float%'), "
        "MAX(COLUMN_DEFAULT LIKE '%nextval(%' OR COLUMN_DEFAULT LIKE '%lastval(%' OR COLUMN_DEFAULT "
        "LIKE '%setval(%') "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " +
        name +
        " GROUP BY TABLE_NAME UNION ALL SELECT DISTINCT 't', EVENT_OBJECT_TABLE, 1, 0 "
        "FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = " +
        name;
    if (!source.Query(sql))
        return shortcuts;
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    if (!result || result->NumFields() != 4)
        return shortcuts;
    while (result->FetchRow()) {
        if (result->IsNull(0) || result->IsNull(1))
            return CDumpShortcuts();
        const std::string table = result->Text(1);
        if (result->View(0) == "t") {
            shortcuts.m_triggerTables.push_back(table);
            continue;
        }
        shortcuts.m_tables.insert(table);
        if (result->View(2) == "0")
            shortcuts.m_plainTables.insert(table);
        if (!result->IsNull(3) && result->View(3) == "1")
            shortcuts.m_sequenceTables.insert(table);
    }
    shortcuts.m_known = true;
    return shortcuts;
}

bool CDumpShortcuts::HasOnlyPlainColumns(const std::string& table) const {
    return m_known && m_plainTables.count(table) != 0;
}

bool CDumpShortcuts::ReadsSequence(const std::string& table) const {
    return m_known && m_sequenceTables.count(table) != 0;
}

bool CDumpShortcuts::MayHaveTriggers(const std::string& table) const {
    if (!m_known || m_tables.count(table) == 0)
        return true;
    return std::any_of(m_triggerTables.begin(), m_triggerTables.end(),
                       [&](const std::string& named) { return MayBeSameName(named, table); });
}

bool CDumpShortcuts::QuoteShowCreateSent() {
    const bool sent = m_quoteShowCreateSent;
    m_quoteShowCreateSent = true;
    return sent;
}
