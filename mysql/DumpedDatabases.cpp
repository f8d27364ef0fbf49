/*
 * Keeps the dumped databases as a list in walk order, so both membership and relative order can be
 * asked of it. The chosen tables are kept as a set of names, so a table lookup compares by value
 * rather than by position.
 */
#include "mysql/DumpedDatabases.h"

#include "mysql/DumpChosenEntries.h"

#include <algorithm>
#include <utility>

DumpedDatabases::DumpedDatabases(const std::vector<SDatabaseInfo>& databases) {
    SDumpedEntries dumped = DumpedEntries(databases, TableType::Table);
    m_databases = std::move(dumped.databases);
    m_tables = std::set<SObjectName>(dumped.entries.begin(), dumped.entries.end());
}

bool DumpedDatabases::Writes(const std::string& database) const {
    return std::find(m_databases.begin(), m_databases.end(), database) != m_databases.end();
}

bool DumpedDatabases::Writes(const SObjectName& table) const {
    return m_tables.count(table) != 0;
}

bool DumpedDatabases::WritesAfter(const std::string& database, const std::string& than) const {
    const auto own = std::find(m_databases.begin(), m_databases.end(), than);
    // Only the part of the list after than's first position is searched. A database listed before
    // than, or than itself when it appears once, therefore gives false.
    return own != m_databases.end() && std::find(own + 1, m_databases.end(), database) != m_databases.end();
}
