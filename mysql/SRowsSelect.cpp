/*
 * Chooses between SELECT * and a named select list for a table's rows, based on each column's
 * Extra and type.
 */
#include "mysql/SRowsSelect.h"

#include "mysql/DumpNames.h"

#include <algorithm>

SRowsSelect PlanRowsSelect(const std::vector<STableColumn>& columns, int quote) {
    SRowsSelect select;
    select.nameColumns = std::any_of(columns.begin(), columns.end(), [](const STableColumn& column) {
        return column.IsInvisible() || column.IsGenerated();
    });
    const bool anyFloat = std::any_of(columns.begin(), columns.end(),
                                      [](const STableColumn& column) { return column.IsFloat(); });
    // No invisible, generated or FLOAT column, so SELECT * suffices.
    if (!select.nameColumns && !anyFloat)
        return select;
    select.list.clear();
    for (const STableColumn& column : columns) {
        // Generated columns are left out of both the list and asFloat, so asFloat follows the
        // result's columns. Example: a INT, f FLOAT and generated g give a,f+0e0 AS f with {false,
        // true}. With FLOAT alone, nameColumns stays false.
        if (column.IsGenerated())
            continue;
        const std::string name = QuoteName(column.name, quote);
        if (!select.list.empty())
            select.list += ',';
        // + 0e0 makes a DOUBLE of any server version; the alias keeps the column's name.
        select.list += column.IsFloat() ? name + "+0e0 AS " + name : name;
        select.asFloat.push_back(column.IsFloat());
    }
    return select;
}
