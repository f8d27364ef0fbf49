/*
 * Adds up SELECT count(*) over the listed tables on one connection, selecting each table's
 * database first; a table whose database, query or result fails is skipped, so the total can fall
 * short instead of failing.
 */
#include "engine/CountExportRows.h"

#include "engine/QuoteIdentifier.h"

#include <cstdlib>
#include <string>

std::int64_t CountExportRows(MYSQL* mysql, const std::vector<STableInfo>& tables, bool quote) {
    std::int64_t total = 0;
    for (const STableInfo& table : tables) {
        if (mysql_select_db(mysql, table.DATABASE.c_str()) != 0)
            continue;
        const std::string sql = "SELECT count(*) FROM " + QuoteIdentifier(table.TABLE_NAME, quote);
        if (mysql_real_query(mysql, sql.data(), sql.size()) != 0)
            continue;
        MYSQL_RES* result = mysql_store_result(mysql);
        if (!result)
            continue;
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            if (row[0])
                total += std::strtoll(row[0], nullptr, 10);
        }
        mysql_free_result(result);
    }
    return total;
}
