#pragma once
// The small database every end-to-end run works on: two tables whose values carry quotes, a
// backslash, a comma, a line break, non-ASCII letters and a NULL; and how its contents are read
// back from a server, from dump files replayed and from export files.

#include "support/TestServer.h"

#include "model/SExportOptions.h"
#include "model/SExportTables.h"

#include <map>
#include <string>
#include <vector>

namespace endtoend {

// Table name -> its rows ordered by id.
using Contents = std::map<std::string, std::vector<testsupport::Row>>;

// The names of the sample tables.
const std::vector<std::string>& SampleTables();
// The statements that make the sample tables; `qualifier` ("`db`." or "") goes before each
// table name.
std::vector<std::string> SampleStatements(const std::string& qualifier);
// Runs SampleStatements on the database.
void FillSample(testsupport::TestServer& server, const std::string& database);
// The rows of the sample tables of the database and their checksums (as an extra table
// "#checksums"); a missing table reads as no rows.
Contents SampleContents(testsupport::TestServer& server, const std::string& database);

// Empties the database (drops and creates it again) and replays the SQL files into it with the
// command-line client; false with a message when a file fails.
bool ReplayInto(testsupport::TestServer& server, const std::string& database,
                const std::vector<std::string>& files, std::string& error);

// What the export files of the task's tables hold, read back by table name, NULL as "NULL". A table
// whose file is missing or does not follow its format gives a row with the reader's message.
Contents ExportedContents(const SExportOptions& options, const SExportTables& tables);
// The sample rows of the database as an export gives them back.
Contents ExpectedExport(testsupport::TestServer& server, const std::string& database);

// Drops a database of this name at the end of the scope (one a task made).
class DropAtEnd {
public:
    DropAtEnd(testsupport::TestServer& server, std::string database);
    ~DropAtEnd();
    DropAtEnd(const DropAtEnd&) = delete;
    DropAtEnd& operator=(const DropAtEnd&) = delete;

private:
    testsupport::TestServer& m_server;
    std::string m_database;
};

} // namespace endtoend
