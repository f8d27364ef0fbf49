#pragma once
// What runs on a test server, as its process list shows it.

#include "support/TestServer.h"

#include <string>

namespace testsupport {

// Sessions on the server, other than the asking one, whose statement contains the text.
int SessionsRunning(TestServer& server, const std::string& text);

// Sessions on the server, other than the asking one, that have the database selected.
int SessionsInDatabase(TestServer& server, const std::string& database);

// Sessions on the server, other than the asking one, in the database whose statement reads the rows
// of the table: a dump streaming them.
int SessionsReadingRows(TestServer& server, const std::string& database, const std::string& table);

// Whether the session of that connection id runs a statement that contains the text.
bool SessionRunning(TestServer& server, const std::string& id, const std::string& text);

} // namespace testsupport
