#pragma once
// The views of a database in a dump, in two passes: first a stand-in for every view, then the
// real definitions, so that a view may use a view that is defined after it.

#include "mysql/SDumpSettings.h"

#include <string>

// A stand-in view of the view's name whose columns have the view's column names and are all the
// constant 1 (/*!50001 CREATE VIEW ... AS SELECT  1 AS a, 1 AS b*/), between the lines that set
// and restore character_set_client; with ADD_DROP_TABLE preceded by DROP TABLE IF EXISTS (not for
// the server's log tables, IsServerLogTable) and DROP VIEW IF EXISTS. The column list is read in binary
// when binary is not 0. One flush, stopping at the first refused statement. True when the column list
// was read and the sink reported success; false otherwise (nothing written when a query failed).
bool DumpViewStandIn(const SDumpSettings& dump, const std::string& table);

// DROP VIEW IF EXISTS (the stand-in) and the server's CREATE VIEW statement in versioned comments,
// its check option, definer and SQL security in comments of their own, between the lines that set
// and restore the character sets the view was created under. The statement is asked for with its
// names quoted, then written for the dump's target (DefinitionForTarget) and quote flag
// (NamesUnderQuoteFlag). While the source holds a table lock that leaves the view out (LOCK TABLES
// of the tables only), the statement is made from information_schema.VIEWS. When the character sets
// cannot be read the statement is written alone, unchanged. Texts are read in binary when binary is
// not 0. One flush, stopping at the first refused statement. True when the queries succeeded and the
// sink reported success; false otherwise (nothing written when a query failed).
bool DumpViewStructure(const SDumpSettings& dump, const std::string& table);
