#pragma once
// What a walk of the dump order (CDumpOrder) takes of the databases' lists: the chosen databases it
// writes, their chosen entries of a kind, and the order their tables are created in.

#include "model/SDatabaseInfo.h"
#include "mysql/CDumpShortcuts.h"
#include "mysql/OrderViewsByUse.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Whether an entry's or a database's SELECTED chooses it.
bool IsChosen(std::uint8_t selected);

// A chosen database that the dump writes (not one that no server takes back, IsUndumpableSchema).
bool IsDumped(const SDatabaseInfo& database);

// The names of the database's chosen entries of the kind (TableType), in list order.
std::vector<std::string> ChosenEntries(const SDatabaseInfo& database, std::uint8_t kind);

// The chosen databases that the dump writes (IsDumped), in list order, with their chosen entries of
// the kind (TableType).
struct SDumpedEntries {
    std::vector<std::string> databases;
    std::vector<SObjectName> entries;
};
SDumpedEntries DumpedEntries(const std::vector<SDatabaseInfo>& databases, std::uint8_t kind);

// The chosen tables of the database in list order: the server's log tables (IsServerLogTable) when
// logTables, the others otherwise.
std::vector<std::string> ChosenTables(const SDatabaseInfo& database, bool logTables);

// The items in the order their tables are created, each part in list order: the database's
// sequences first, since a table's column default may call one and CREATE TABLE fails while it does
// not exist; the tables whose rows live elsewhere last, since a MERGE table opens the tables it
// unites (for its lock and its triggers).
template <typename Item, typename NameOf>
std::vector<Item> InCreateOrder(std::vector<Item> items, const CDumpShortcuts& shortcuts,
                                const NameOf& nameOf) {
    const auto middle = std::stable_partition(
        items.begin(), items.end(), [&](const Item& item) { return shortcuts.IsSequence(nameOf(item)); });
    std::stable_partition(middle, items.end(),
                          [&](const Item& item) { return !shortcuts.HoldsRowsElsewhere(nameOf(item)); });
    return items;
}
