#pragma once
// The structure of one table in a dump.

#include "mysql/SDumpSettings.h"

#include <string>

// DROP TABLE IF EXISTS (ADD_DROP_TABLE) and the server's CREATE TABLE text, read in binary when
// binary is not 0 and with names quoted (SQL_QUOTE_SHOW_CREATE=1), its literal defaults whole
// (WithFourByteDefaults), written for the dump's target
// (DefinitionForTarget) and quote flag (NamesUnderQuoteFlag) between the lines that set and restore
// character_set_client (to the dump's character set for the older of source and destination,
// DumpCharacterSet: the text's 4-byte characters stay). The server's log tables (IsServerLogTable) become
// CREATE TABLE IF NOT EXISTS without a DROP. One flush, going on after a refused statement. True when every
// query succeeded and the sink reported success; false otherwise (nothing written when a query failed). The
// result character set in force before the call is restored, and the table is created in the database current
// on replay.
bool DumpTableStructure(const SDumpSettings& dump, const std::string& table);
