#pragma once
// Helpers of the tests of the trigger, view, routine, event and tablespace writers: fake results
// by column names, and the lines the writers put around an object's CREATE statement.

#include "support/FakeSqlConnection.h"
#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A scratch database on the test server and a source connection on which it is selected.
class ScratchSourceTest : public ::testing::Test {
protected:
    void OpenScratch(const std::string& prefix) {
        m_db = std::make_unique<ScratchDatabase>(m_server, prefix);
        m_source = ConnectTo(m_server);
        ASSERT_TRUE(m_source->SelectDb(m_db->Name()));
    }
    // The scratch database's name between back-quotes, and ".".
    std::string Prefix() const { return "`" + m_db->Name() + "`."; }

    TestServer m_server;
    std::unique_ptr<ScratchDatabase> m_db;
    std::unique_ptr<CMySQLConnection> m_source;
};

// A result with text columns of these names and these rows.
inline FakeResult FakeTable(const std::vector<std::string>& names, std::vector<FakeRow> rows) {
    FakeResult result;
    for (const std::string& name : names)
        result.fields.push_back(FakeField(name));
    result.rows = std::move(rows);
    return result;
}

// Answers "select @@collation_database" on the fake.
inline void AnswerCollation(FakeSqlConnection& source, const std::string& collation = "latin1_swedish_ci") {
    source.Answer("select @@collation_database", FakeTable({"@@collation_database"}, {{collation}}));
}

// The lines, each ended by the terminator and "\n", that set an object's character sets ...
inline std::string CreationCharsetsText(const std::string& charset, const std::string& collation,
                                        const std::string& t = ";") {
    return "/*!50003 SET @saved_cs_client      = @@character_set_client */" + t +
           "\n/*!50003 SET @saved_cs_results     = @@character_set_results */" + t +
           "\n/*!50003 SET @saved_col_connection = @@collation_connection */" + t +
           "\n/*!50003 SET character_set_client  = " + charset + " */" + t +
           "\n/*!50003 SET character_set_results = " + charset + " */" + t +
           "\n/*!50003 SET collation_connection  = " + collation + " */" + t + "\n";
}

// ... and its sql_mode ...
inline std::string CreationSqlModeText(const std::string& sqlMode, const std::string& t = ";") {
    return "/*!50003 SET @saved_sql_mode       = @@sql_mode */" + t +
           "\n/*!50003 SET sql_mode              = '" + sqlMode + "' */" + t + "\n";
}

inline std::string CreationSettingsText(const std::string& charset, const std::string& collation,
                                        const std::string& sqlMode, const std::string& t = ";") {
    return CreationCharsetsText(charset, collation, t) + CreationSqlModeText(sqlMode, t);
}

// ... and the lines that restore them.
inline std::string RestoreSqlModeText(const std::string& t = ";") {
    return "/*!50003 SET sql_mode              = @saved_sql_mode */" + t + "\n";
}

inline std::string RestoreCharsetsText(const std::string& t = ";") {
    return "/*!50003 SET character_set_client  = @saved_cs_client */" + t +
           "\n/*!50003 SET character_set_results = @saved_cs_results */" + t +
           "\n/*!50003 SET collation_connection  = @saved_col_connection */" + t + "\n";
}

inline std::string RestoreSettingsText(const std::string& t = ";") {
    return RestoreSqlModeText(t) + RestoreCharsetsText(t);
}

} // namespace testsupport
