#pragma once
// The order of a database's views in which each comes after the views it uses, so that dump
// files replayed one after the other never create a view on a view that does not exist yet.

#include "mysql/CSqlConnection.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// The names that a view definition (as information_schema.VIEWS holds it: every table and view
// named with its database, both between back-quotes) names in the database: each `database`.`name`
// outside string literals.
std::set<std::string> NamesUsedInDatabase(std::string_view definition, std::string_view database);

// The views, given in list order, reordered so that each comes after those of them it uses
// (depth first, in list order; otherwise the list order stays). The definitions are read from
// information_schema.VIEWS of the database, which a session holding table locks may read too.
// When they cannot be read the list order is kept.
std::vector<std::string> OrderViewsByUse(CSqlConnection& source, const std::string& database,
                                         const std::vector<std::string>& views);
