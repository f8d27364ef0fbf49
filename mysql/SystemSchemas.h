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
