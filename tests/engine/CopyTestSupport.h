#pragma once
// Tasks, source databases and checks of the copy tests (to a server or a database, and restores
// from them).

#include "model/CTaskItem.h"
#include "model/SDatabaseInfo.h"
#include "model/STaskLogItem.h"
#include "model/TaskCodes.h"
#include "support/SampleDatabases.h"
#include "support/TestServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace copytest {

// A copy task of the type from the first server to the second, with the default options.
CTaskItem CopyTask(std::uint8_t type, testsupport::TestServer& source, testsupport::TestServer& destination,
                   const std::vector<SDatabaseInfo>& databases);

// The database with every table and view chosen, as the wizard stores it.
SDatabaseInfo WholeDatabase(testsupport::TestServer& server, const std::string& database);

// Loads the sample database into a new database of that name.
void LoadSampleAs(testsupport::TestServer& server, const testsupport::SampleDatabase& sample,
                  const std::string& database);

// Loads our own awkward fixture (tests/fixtures/awkward.sql) into the existing database.
void LoadAwkwardDatabase(testsupport::TestServer& server, const std::string& database);

// Drops the database when the object goes.
class DroppedAtEnd {
public:
    DroppedAtEnd(testsupport::TestServer& server, std::string database);
    ~DroppedAtEnd();
    DroppedAtEnd(const DroppedAtEnd&) = delete;
    DroppedAtEnd& operator=(const DroppedAtEnd&) = delete;
    const std::string& Name() const { return m_name; }

private:
    testsupport::TestServer& m_server;
    std::string m_name;
};

// A name no other test process uses.
std::string UniqueName(const std::string& prefix);

// Expects no error line among the lines.
void ExpectNoErrors(const std::vector<STaskLogItem>& lines);
// The texts of the log lines of one type.
std::vector<std::string> TextsOfType(const std::vector<STaskLogItem>& lines, std::uint8_t type);
bool Contains(const std::vector<std::string>& texts, const std::string& text);
// The line after the first line that is text; "" when there is none.
std::string LineAfter(const std::vector<std::string>& texts, const std::string& text);

// Expects the copy to hold the same rows and the same views, triggers, routines and events.
void ExpectSameDatabase(testsupport::TestServer& source, const std::string& sourceDatabase,
                        testsupport::TestServer& copy, const std::string& copyDatabase);

} // namespace copytest
