/*
 * Moves table entries between the candidate array and the export array by position. A source list
 * row becomes an array index through the entries of one database. Both move functions sort and
 * de-duplicate the rows, copy the entries in row order to the end of the other array, and erase
 * the moved ones only after the loop.
 */
#include "wizard/export/ExportTableMoves.h"

#include <algorithm>

namespace {

// Erases the entries at the (sorted, unique) positions.
void EraseAt(std::vector<STableInfo>& tables, const std::vector<int>& positions) {
    // Erasing from the last position first keeps the positions still to be erased pointing at the
    // same entries.
    for (auto position = positions.rbegin(); position != positions.rend(); ++position)
        tables.erase(tables.begin() + *position);
}

std::vector<int> SortedUnique(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

std::vector<int> TablesOfDatabase(const std::vector<STableInfo>& tables, const std::string& database) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].DATABASE == database)
            indices.push_back(static_cast<int>(i));
    return indices;
}

int FindTableIndex(const std::vector<STableInfo>& tables, const std::string& database, int n) {
    if (n < 0)
        return -1;
    const std::vector<int> indices = TablesOfDatabase(tables, database);
    // Example: if database a has entries at indices 1 and 4, n=1 gives 4 and n=2 gives -1.
    return n < static_cast<int>(indices.size()) ? indices[static_cast<std::size_t>(n)] : -1;
}

void AddSelectedTables(std::vector<STableInfo>& tables, std::vector<STableInfo>& exportTables,
                       const std::string& database, const std::vector<int>& rows) {
    std::vector<int> moved;
    // Rows are looked up in the unchanged array, because erasing waits until after the loop.
    // Otherwise the n-th entry of the database would shift after each move.
    for (int row : SortedUnique(rows)) {
        const int index = FindTableIndex(tables, database, row);
        if (index < 0)
            continue;
        exportTables.push_back(tables[static_cast<std::size_t>(index)]);
        moved.push_back(index);
    }
    EraseAt(tables, moved); // ascending, since rows of one database map to ascending indices
}

void RemoveSelectedTables(std::vector<STableInfo>& tables, std::vector<STableInfo>& exportTables,
                          const std::vector<int>& rows) {
    std::vector<int> moved;
    for (int row : SortedUnique(rows)) {
        // Rows out of range, negative ones included, are skipped without a message.
        if (row < 0 || row >= static_cast<int>(exportTables.size()))
            continue;
        tables.push_back(exportTables[static_cast<std::size_t>(row)]);
        moved.push_back(row);
    }
    EraseAt(exportTables, moved);
}

void RemoveAllTables(std::vector<STableInfo>& tables, std::vector<STableInfo>& exportTables) {
    // The export tables are appended in export order after the candidates already there.
    tables.insert(tables.end(), exportTables.begin(), exportTables.end());
    exportTables.clear();
}
