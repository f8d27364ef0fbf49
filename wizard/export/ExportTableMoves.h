#pragma once
// The candidate tables (m_arrTables, several databases mixed) and the chosen export tables of the
// export table pages, and the moves between them. The source list shows the candidates of one
// database in array order, so its row r is the r-th entry of that database; the export list
// shows the export tables in order. Entries move by position, never by a marker text.

#include "model/STableInfo.h"

#include <string>
#include <vector>

// The indices in `tables` of the entries of `database` (exact comparison), in order.
std::vector<int> TablesOfDatabase(const std::vector<STableInfo>& tables, const std::string& database);

// The index in `tables` of the n-th entry (from 0) of `database`; -1 when there is none.
int FindTableIndex(const std::vector<STableInfo>& tables, const std::string& database, int n);

// Moves the source rows `rows` of `database` to the end of `exportTables`, in row order; rows
// without an entry are skipped.
void AddSelectedTables(std::vector<STableInfo>& tables, std::vector<STableInfo>& exportTables,
                       const std::string& database, const std::vector<int>& rows);

// Moves the export rows `rows` back to the end of `tables`, in row order.
void RemoveSelectedTables(std::vector<STableInfo>& tables, std::vector<STableInfo>& exportTables,
                          const std::vector<int>& rows);

// Moves every export table back to the end of `tables`, in order.
void RemoveAllTables(std::vector<STableInfo>& tables, std::vector<STableInfo>& exportTables);
