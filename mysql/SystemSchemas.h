#pragma once
// The schemas a server keeps for itself.

#include <string>

// information_schema, performance_schema, mysql and sys, in any case: the server's own schemas,
// which a user takes into a dump only by choosing them by hand (the accounts of the mysql schema
// would replace the target's).
bool IsSystemSchema(const std::string& name);

// information_schema and performance_schema, in any case: views of the server's own state, which
// no server takes back from a dump. A dump never writes them.
bool IsUndumpableSchema(const std::string& name);

// The warning line of a run that leaves such a schema out.
std::string UndumpableSchemaWarning(const std::string& name);

// mysql.general_log, mysql.slow_log and mysql.transaction_registry, in any case: the server's log
// tables, which take no LOCK TABLES and are never dropped while the server may write them. A dump
// writes their structure alone (CREATE TABLE IF NOT EXISTS): their rows are the server's own.
bool IsServerLogTable(const std::string& database, const std::string& table);

// mysql.innodb_table_stats and mysql.innodb_index_stats, in any case: the statistics the server
// keeps of every table and writes itself at any time, also of the tables a replay has just made,
// between the replay's CREATE TABLE of them and its rows. A dump writes their rows with REPLACE, so
// that a row the server wrote first stops nothing.
bool IsServerStatisticsTable(const std::string& database, const std::string& table);
