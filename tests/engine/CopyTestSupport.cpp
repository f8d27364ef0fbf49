/*
 * Builds copy tasks and test databases on test servers, and checks what a copy run left behind.
 * Sample data is loaded under a chosen name, and DroppedAtEnd removes that database when the
 * test's scope ends. UniqueName keeps names apart between parallel test processes. The log helpers
 * pick texts out of a run's log lines for the expectations.
 */
#include "CopyTestSupport.h"

#include "mysql/ListTablesAndViews.h"
#include "support/SampleDatabases.h"
#include "support/ServerRecord.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <unistd.h>

using testsupport::TestServer;

namespace copytest {

namespace {

// sakila's files name their database: they are rewritten to name the new one.
void LoadSakilaAs(TestServer& server, const std::string& database) {
    // The schema file's own DROP is removed, its CREATE and USE are pointed at the new name, and
    // every qualified sakila. prefix is rewritten; the data file needs only its USE changed.
    const std::string use = "USE `" + database + "`;";
    std::string schema = testsupport::ReadWholeFile(testsupport::SakilaFile("sakila-schema.sql"));
    schema = std::regex_replace(schema, std::regex("DROP SCHEMA IF EXISTS sakila;"), "");
    schema = std::regex_replace(schema, std::regex("CREATE SCHEMA sakila;"),
                                "CREATE DATABASE `" + database + "`;");
    schema = std::regex_replace(schema, std::regex("USE sakila;"), use);
    schema = std::regex_replace(schema, std::regex("sakila\\."), "`" + database + "`.");
    // RunClient must return zero. An ASSERT returns from this helper only, so the calling test
    // carries on after a failure here.
    ASSERT_EQ(server.RunClient(schema), 0);
    ASSERT_EQ(server.RunClient(
                  std::regex_replace(testsupport::ReadWholeFile(testsupport::SakilaFile("sakila-data.sql")),
                                     std::regex("USE sakila;"), use)),
              0);
}

} // namespace

CTaskItem CopyTask(std::uint8_t type, TestServer& source, TestServer& destination,
                   const std::vector<SDatabaseInfo>& databases) {
    CTaskItem task;
    task.SetTaskName("copy");
    task.SetTaskType(type);
    task.SetSourceMySQLServer(testsupport::ServerRecordFor(source));
    task.SetDestMySQLServer(testsupport::ServerRecordFor(destination));
    SBackupDatabases list;
    list.ARRAY_DATABASES_INFO = databases;
    // SUM_DATABASES is set from the same list, so the count and the array agree.
    list.SUM_DATABASES = static_cast<std::int32_t>(databases.size());
    task.SetBackupDatabases(list);
    return task;
}

SDatabaseInfo WholeDatabase(TestServer& server, const std::string& database) {
    SDatabaseInfo info;
    info.SELECTED = Selected::Whole;
    info.DATABASE = database;
    auto connection = testsupport::ConnectTo(server);
    // A database that cannot be selected fails this expectation without stopping, and the listing
    // below still runs.
    EXPECT_TRUE(connection->SelectDb(database)) << database;
    ListTablesAndViews(*connection, connection->ServerVersion(), database, info.TABLES);
    for (STableInfo& table : info.TABLES)
        table.SELECTED = Selected::Whole;
    return info;
}

void LoadSampleAs(TestServer& server, const testsupport::SampleDatabase& sample,
                  const std::string& database) {
    // Any sample other than sakila gets a new empty database with the awkward fixture loaded into
    // it.
    if (sample.name == testsupport::Sakila().name) {
        LoadSakilaAs(server, database);
        return;
    }
    server.Exec("CREATE DATABASE " + testsupport::QuoteName(database));
    LoadAwkwardDatabase(server, database);
}

void LoadAwkwardDatabase(TestServer& server, const std::string& database) {
    ASSERT_EQ(server.RunClientOnFile(testsupport::OwnFixtureFile("awkward.sql"), database), 0);
}

DroppedAtEnd::DroppedAtEnd(TestServer& server, std::string database)
    : m_server(server), m_name(std::move(database)) {}

DroppedAtEnd::~DroppedAtEnd() {
    m_server.Exec("DROP DATABASE IF EXISTS `" + m_name + "`");
}

std::string UniqueName(const std::string& prefix) {
    static std::atomic<int> counter{0};
    // The process id separates parallel test processes, and the shared atomic counter separates
    // calls within one process. For example, prefix "copy" gives copy_<pid>_0, then copy_<pid>_1.
    return prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
}

std::vector<std::string> TextsOfType(const std::vector<STaskLogItem>& lines, std::uint8_t type) {
    std::vector<std::string> texts;
    for (const STaskLogItem& line : lines)
        if (line.TYPE == type)
            texts.push_back(line.INFORMATION);
    return texts;
}

void ExpectNoErrors(const std::vector<STaskLogItem>& lines) {
    // Every line of type 2 is collected, so the failure message prints all of them at once.
    const std::vector<std::string> errors = TextsOfType(lines, 2);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string LineAfter(const std::vector<std::string>& texts, const std::string& text) {
    auto found = std::find(texts.begin(), texts.end(), text);
    // Only the first match counts. A text that is missing, or one found in the last line, both
    // give an empty string.
    return found == texts.end() || found + 1 == texts.end() ? std::string() : *(found + 1);
}

void ExpectSameDatabase(TestServer& source, const std::string& sourceDatabase, TestServer& copy,
                        const std::string& copyDatabase) {
    const auto checksums = testsupport::TableChecksums(source, sourceDatabase);
    // An empty source would make two empty databases compare equal, so an empty checksum list
    // fails here first.
    EXPECT_FALSE(checksums.empty());
    EXPECT_EQ(testsupport::TableChecksums(copy, copyDatabase), checksums);
    EXPECT_EQ(testsupport::ObjectDefinitions(copy, copyDatabase),
              testsupport::ObjectDefinitions(source, sourceDatabase));
}

} // namespace copytest
