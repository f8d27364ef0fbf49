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
    // the rows make of SHOW COLUMNS); each column default that may call a sequence's function, with
    // its text; the tables that triggers name; the sequences; the tables whose rows live elsewhere;
    // the system-versioned tables.
    const std::string sql =
        "SELECT 'c', TABLE_NAME, MAX(EXTRA LIKE '%VIRTUAL%' OR EXTRA LIKE '%STORED%' OR EXTRA LIKE "
        "'%PERSISTENT%' OR EXTRA LIKE '%INVISIBLE%' OR COLUMN_TYPE LIKE '%float%'), NULL "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " +
        name +
        " GROUP BY TABLE_NAME UNION ALL SELECT 'd', TABLE_NAME, 1, COLUMN_DEFAULT "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " +
        name +
        " AND (COLUMN_DEFAULT LIKE '%nextval(%' OR COLUMN_DEFAULT LIKE '%lastval(%' OR COLUMN_DEFAULT "
        "LIKE '%setval(%') UNION ALL SELECT DISTINCT 't', EVENT_OBJECT_TABLE, 1, NULL "
        "FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = " +
        name +
        " UNION ALL SELECT 's', TABLE_NAME, 1, NULL FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
        name +
        " AND TABLE_TYPE = 'SEQUENCE' UNION ALL SELECT 'e', TABLE_NAME, 1, NULL FROM "
        "information_schema.TABLES "
        "WHERE TABLE_SCHEMA = " +
        name +
        " AND ENGINE IN ('MRG_MyISAM', 'MRG_ISAM', 'CONNECT', 'OQGRAPH', 'SPIDER', 'VP', 'FEDERATED')" +
        " UNION ALL SELECT 'v', TABLE_NAME, 1, NULL FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
        name + " AND TABLE_TYPE = 'SYSTEM VERSIONED'";
    if (!source.Query(sql))
        return shortcuts;
    std::unique_ptr<CSqlResult> result = source.StoreResult();
    if (!result || result->NumFields() != 4)
        return shortcuts;
    while (result->FetchRow()) {
        if (result->IsNull(0) || result->IsNull(1))
            return CDumpShortcuts();
        const std::string table = result->Text(1);
        const std::string_view kind = result->View(0);
        if (kind == "t") {
            shortcuts.m_triggerTables.push_back(table);
        } else if (kind == "s") {
            shortcuts.m_sequences.insert(table);
        } else if (kind == "e") {
            shortcuts.m_rowsElsewhere.insert(table);
        } else if (kind == "v") {
            shortcuts.m_versioned.insert(table);
        } else if (kind == "d") {
            std::set<SObjectName>& called = shortcuts.m_sequenceTables[table];
            if (!result->IsNull(3))
                called.merge(NamesUsed(result->View(3)));
        } else {
            shortcuts.m_tables.insert(table);
            if (result->View(2) == "0")
                shortcuts.m_plainTables.insert(table);
        }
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

std::set<SObjectName> CDumpShortcuts::SequencesCalledBy(const std::string& table) const {
    const auto called = m_sequenceTables.find(table);
    return called == m_sequenceTables.end() ? std::set<SObjectName>() : called->second;
}

bool CDumpShortcuts::IsSequence(const std::string& table) const {
    return m_known && m_sequences.count(table) != 0;
}

bool CDumpShortcuts::HoldsRowsElsewhere(const std::string& table) const {
    return m_known && m_rowsElsewhere.count(table) != 0;
}

bool CDumpShortcuts::MayBeSystemVersioned(const std::string& table) const {
    return !m_known || m_tables.count(table) == 0 || m_versioned.count(table) != 0;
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
