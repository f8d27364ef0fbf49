#include "CopyTestSupport.h"

#include "mysql/ListTablesAndViews.h"
#include "support/ServerRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

using testsupport::TestServer;

namespace copytest {

namespace {

std::string ReadFixture(const TestServer& server, const std::string& file) {
    std::ifstream in(server.Info().fixtures + "/sakila/" + file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
    list.SUM_DATABASES = static_cast<std::int32_t>(databases.size());
    task.SetBackupDatabases(list);
    return task;
}

SDatabaseInfo WholeDatabase(TestServer& server, const std::string& database) {
    SDatabaseInfo info;
    info.SELECTED = 2;
    info.DATABASE = database;
    auto connection = testsupport::ConnectTo(server);
    EXPECT_TRUE(connection->SelectDb(database)) << database;
    ListTablesAndViews(*connection, connection->ServerVersion(), database, info.TABLES);
    for (STableInfo& table : info.TABLES)
        table.SELECTED = 2;
    return info;
}

void LoadSakilaAs(TestServer& server, const std::string& database) {
    const std::string use = "USE `" + database + "`;";
    std::string schema = ReadFixture(server, "sakila-schema.sql");
    schema = std::regex_replace(schema, std::regex("DROP SCHEMA IF EXISTS sakila;"), "");
    schema = std::regex_replace(schema, std::regex("CREATE SCHEMA sakila;"),
                                "CREATE DATABASE `" + database + "`;");
    schema = std::regex_replace(schema, std::regex("USE sakila;"), use);
    schema = std::regex_replace(schema, std::regex("sakila\\."), "`" + database + "`.");
    ASSERT_EQ(server.RunClient(schema), 0);
    ASSERT_EQ(server.RunClient(
                  std::regex_replace(ReadFixture(server, "sakila-data.sql"), std::regex("USE sakila;"), use)),
              0);
}

void LoadAwkwardDatabase(TestServer& server, const std::string& database) {
    ASSERT_EQ(server.RunClient(R"SQL(
SET NAMES utf8mb4;
CREATE TABLE `select` (id INT PRIMARY KEY, `from` VARCHAR(20), `order` DECIMAL(10,2));
CREATE TABLE `my table` (id INT PRIMARY KEY AUTO_INCREMENT, note TEXT CHARACTER SET utf8mb4, data BLOB, maybe INT NULL);
CREATE TABLE `a``b` (`c``d` INT, `ünï` VARCHAR(10) CHARACTER SET utf8mb4);
CREATE TABLE audit (id INT PRIMARY KEY AUTO_INCREMENT, what VARCHAR(40));
INSERT INTO `select` VALUES (1, 'it''s', 1.50), (2, 'back\\slash', NULL), (3, '"dq"', -2.25);
INSERT INTO `my table` (note, data, maybe) VALUES ('€ 😀 ünïcode', UNHEX('00FF27225C0A0D1A'), NULL),
  ('', '', 0), (NULL, NULL, 7);
INSERT INTO `a``b` VALUES (1, 'ä`ö'), (NULL, NULL);
CREATE VIEW `v of select` AS SELECT id, `from` FROM `select` WHERE id > 1;
DELIMITER ;;
CREATE TRIGGER `trg ins` AFTER INSERT ON `select` FOR EACH ROW BEGIN INSERT INTO audit (what) VALUES (NEW.`from`); END;;
CREATE PROCEDURE `count rows`(OUT n INT) BEGIN SELECT COUNT(*) INTO n FROM `select`; END;;
CREATE FUNCTION `twice`(x INT) RETURNS INT DETERMINISTIC RETURN x * 2;;
CREATE EVENT `nightly` ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DO DELETE FROM audit;;
DELIMITER ;
)SQL",
                               database),
              0);
}

DroppedAtEnd::DroppedAtEnd(TestServer& server, std::string database)
    : m_server(server), m_name(std::move(database)) {}

DroppedAtEnd::~DroppedAtEnd() {
    m_server.Exec("DROP DATABASE IF EXISTS `" + m_name + "`");
}

std::string UniqueName(const std::string& prefix) {
    static std::atomic<int> counter{0};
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
    const std::vector<std::string> errors = TextsOfType(lines, 2);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string LineAfter(const std::vector<std::string>& texts, const std::string& text) {
    auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() || found + 1 == texts.end() ? std::string() : *(found + 1);
}

void ExpectSameDatabase(TestServer& source, const std::string& sourceDatabase, TestServer& copy,
                        const std::string& copyDatabase) {
    const auto checksums = testsupport::TableChecksums(source, sourceDatabase);
    EXPECT_FALSE(checksums.empty());
    EXPECT_EQ(testsupport::TableChecksums(copy, copyDatabase), checksums);
    EXPECT_EQ(testsupport::ObjectDefinitions(copy, copyDatabase),
              testsupport::ObjectDefinitions(source, sourceDatabase));
}

} // namespace copytest
