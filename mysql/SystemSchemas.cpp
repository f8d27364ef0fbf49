/*
 * Sorts schema and table names by comparing them, lower-cased with ToLower, against fixed lists.
 * IsSystemSchema accepts every schema that IsUndumpableSchema does, plus mysql and sys.
 */
#include "mysql/SystemSchemas.h"

#include "mysql/TextUtil.h"

#include <algorithm>
#include <array>
#include <string_view>

bool IsSystemSchema(const std::string& name) {
    // Only two names are listed here; information_schema and performance_schema come through
    // IsUndumpableSchema.
    static constexpr std::array<std::string_view, 2> kOwnTables{"mysql", "sys"};
    return IsUndumpableSchema(name) ||
           std::find(kOwnTables.begin(), kOwnTables.end(), ToLower(name)) != kOwnTables.end();
}

bool IsUndumpableSchema(const std::string& name) {
    const std::string lower = ToLower(name);
    return lower == "information_schema" || lower == "performance_schema";
}

std::string UndumpableSchemaWarning(const std::string& name) {
    // The name goes into the text as given, without quotes.
    return "The database " + name +
           " is left out: the server makes it itself, and no server takes it back "
           "from a dump.";
}

bool IsServerStatisticsTable(const std::string& database, const std::string& table) {
    const std::string lowerTable = ToLower(table);
    // Both names are lowered, so MySQL.INNODB_TABLE_STATS also matches.
    return ToLower(database) == "mysql" &&
           (lowerTable == "innodb_table_stats" || lowerTable == "innodb_index_stats");
}

bool IsServerLogTable(const std::string& database, const std::string& table) {
    const std::string lowerTable = ToLower(table);
    return ToLower(database) == "mysql" &&
           (lowerTable == "general_log" || lowerTable == "slow_log" || lowerTable == "transaction_registry");
}
