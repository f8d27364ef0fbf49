#pragma once
// The databases that a walk of the dump order (CDumpOrder) writes, in its order, with their chosen
// tables and sequences: what a table of one database finds written before it when the dump is
// replayed in the order written.

#include "model/SDatabaseInfo.h"
#include "mysql/OrderViewsByUse.h"

#include <set>
#include <string>
#include <vector>

class DumpedDatabases {
public:
    DumpedDatabases() = default;
    // The chosen databases of the list that the dump writes (IsDumped), in list order, with their
    // chosen tables (TableType::Table, sequences among them).
    explicit DumpedDatabases(const std::vector<SDatabaseInfo>& databases);

    bool Writes(const std::string& database) const;
    bool Writes(const SObjectName& table) const;
    // Whether the walk writes the database after `than`; false when it does not write `than`.
    bool WritesAfter(const std::string& database, const std::string& than) const;

private:
    std::vector<std::string> m_databases;
    std::set<SObjectName> m_tables;
};
