#pragma once
// Tables whose rows SELECT * and the server's text of them do not give back whole: INVISIBLE and
// generated columns (VIRTUAL and PERSISTENT, some with awkward names) and FLOAT columns, plain,
// FLOAT(M,D) UNSIGNED ZEROFILL and UNSIGNED, with their extremes, denormals, NULLs and two thousand
// values of every magnitude; and a plain table for comparison. (No negative zero: servers write it
// as 0, so no SQL text brings it back.)

#include "support/TestServer.h"

#include <string>

namespace testsupport {

// Creates the tables in the existing database.
void LoadColumnKinds(TestServer& server, const std::string& database);

} // namespace testsupport
