/*
 * Totals the rows by selecting each entry's database, running a count query on its quoted name,
 * and adding the first column of every row that comes back.
 */
#include "engine/export/CountExportRows.h"

#include "mysql/DumpNames.h"

#include <cstdlib>
#include <string>

std::int64_t CountExportRows(CSqlConnection& connection, const std::vector<STableInfo>& tables, bool quote) {
    std::int64_t total = 0;
    for (const STableInfo& table : tables) {
        if (!connection.SelectDb(table.DATABASE) ||
            !connection.Query("SELECT count(*) FROM " + QuoteName(table.TABLE_NAME, quote)))
            continue;
        std::unique_ptr<CSqlResult> result = connection.StoreResult();
        // strtoll reads only the leading decimal digits, so a count text without any adds 0.
        while (result && result->FetchRow())
            total += std::strtoll(result->Text(0).c_str(), nullptr, 10);
    }
    return total;
}
