#pragma once
// A database, table or column name as it goes into an SQL text.

#include <string>

// In back-quotes with every back-quote inside doubled; unchanged when quote is false (servers too
// old to know back-quotes).
std::string QuoteIdentifier(const std::string& name, bool quote = true);
