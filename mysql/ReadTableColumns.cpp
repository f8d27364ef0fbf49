/*
 * Fills the column list from SHOW COLUMNS, one entry per row, in the table's order.
 */
#include "mysql/ReadTableColumns.h"

#include "mysql/TextUtil.h"

bool ReadTableColumns(CSqlConnection& connection, const std::string& quotedTable,
                      std::vector<STableColumn>& columns) {
    columns.clear();
    if (!connection.Query("SHOW COLUMNS FROM " + quotedTable))
        return false;
    std::unique_ptr<CSqlResult> result = connection.StoreResult();
    // Fields 0 to 4 are Field, Type, Null, Key and Default; Key is not read.
    if (!result || result->NumFields() < 5)
        return false;
    // Extra, the sixth field, marks generated and invisible columns. Without it, those columns
    // look plain.
    const bool hasExtra = result->NumFields() >= 6;
    while (result->FetchRow()) {
        STableColumn column;
        column.name = result->Text(0);
        column.type = result->Text(1);
        // Trimming and lowering accept YES in any case or spacing; anything else counts as NOT
        // NULL.
        column.nullable = ToLower(Trim(result->View(2))) == "yes";
        column.defaultValue = result->Text(4);
        if (hasExtra)
            column.extra = result->Text(5);
        columns.push_back(std::move(column));
    }
    return true;
}
