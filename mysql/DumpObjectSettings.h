#pragma once
// The settings an object was created under, as the trigger, routine and event writers save, set
// and restore them around its CREATE statement, and the queries they share.

#include "mysql/CSqlConnection.h"
#include "mysql/CStatementList.h"

#include <memory>
#include <optional>
#include <string>

// Runs the query on the source and stores its result; nullptr when the query or the store failed.
std::unique_ptr<CSqlResult> QueryStored(CSqlConnection& source, const std::string& sql);

// The collation of the source connection's current database ("select @@collation_database");
// nothing when the query fails or gives no row.
std::optional<std::string> ReadDatabaseCollation(CSqlConnection& source);

// The six lines that save the connection's character sets and set the object's: the client and
// the results to characterSetClient, the connection collation to collationConnection.
void AddCreationCharsets(CStatementList& list, const std::string& characterSetClient,
                         const std::string& collationConnection);
// The three lines that restore the saved character sets.
void AddRestoreCharsets(CStatementList& list);

// The lines that save the sql_mode and set the object's, and the line that restores it.
void AddCreationSqlMode(CStatementList& list, CSqlConnection& source, const std::string& sqlMode);
void AddRestoreSqlMode(CStatementList& list);
