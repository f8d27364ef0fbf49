#pragma once
// Whether a database's views must be created after its stored functions: a CREATE VIEW that calls a
// function fails while the function does not exist (the server checks a view's definition when it
// is created, a routine's body only when it runs).

#include "mysql/CSqlConnection.h"

#include <string>

// True when a view of the database calls a stored function of the same database, as
// information_schema.VIEWS and ROUTINES show them (a session holding table locks may read both);
// false when none does or they cannot be read.
bool ViewsCallFunctions(CSqlConnection& source, const std::string& database);
