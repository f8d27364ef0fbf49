#pragma once
// The order of views in which each comes after the views it uses, so that dump files replayed one
// after the other never create a view on a view that does not exist yet, in any of the databases.

#include "mysql/CSqlConnection.h"

#include <compare>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A table, view or routine with its database.
struct SObjectName {
    std::string database;
    std::string name;
    auto operator<=>(const SObjectName&) const = default;
};

// The names that a view definition (as information_schema.VIEWS holds it: every table, view and
// function named with its database, both between back-quotes) names: the first two of each dotted
// name of back-quoted names, outside string literals and comments.
std::set<SObjectName> NamesUsed(std::string_view definition);

// What each view names (NamesUsed), by view.
using ViewUses = std::map<SObjectName, std::set<SObjectName>>;

// The views, given in list order, reordered so that each comes after those of them it uses (depth
// first, in list order; otherwise the list order stays; a view not in `uses` uses none, and a circle
// of uses ends where it closes).
std::vector<SObjectName> OrderByUse(const std::vector<SObjectName>& views, const ViewUses& uses);

// OrderByUse of the views, given in list order, with the definitions read from
// information_schema.VIEWS of the views' databases, which a session holding table locks may read
// too. When they cannot be read the list order is kept.
std::vector<SObjectName> OrderViewsByUse(CSqlConnection& source, const std::vector<SObjectName>& views);

// A view and a database it reads.
struct SViewReadingLater {
    SObjectName view;
    std::string database;
};

// The views, given with their databases, that read (`uses`) a database of `databases` that comes after
// their own there: the files of a run that writes a file per database in that order do not replay in
// the order written, since such a view is created before what it reads. In the views' order, each
// with the databases it reads in their order of names; none for a view not in `uses`, or of a
// database not in `databases`.
std::vector<SViewReadingLater> ReadingLaterDatabases(const std::vector<SObjectName>& views,
                                                     const ViewUses& uses,
                                                     const std::vector<std::string>& databases);

// ReadingLaterDatabases of the views with the definitions read from information_schema.VIEWS;
// none when they cannot be read.
std::vector<SViewReadingLater> ViewsReadingLaterDatabases(CSqlConnection& source,
                                                          const std::vector<SObjectName>& views,
                                                          const std::vector<std::string>& databases);

// The warning line of such a view of a run that writes a file per database.
std::string ViewReadingLaterFileWarning(const std::string& database, const std::string& view,
                                        const std::string& laterDatabase);
