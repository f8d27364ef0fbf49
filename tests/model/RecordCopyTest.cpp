/*
 * Checks that copying and assigning the model's record types copies their nested vectors and
 * strings deeply. It also checks that self-assignment leaves records unchanged. Equality on
 * tables, databases and servers is checked to compare only the naming texts, case-sensitively,
 * while SSL options differ on their cipher. Helpers build records with distinct names. Describe
 * turns a record into one string of counts, names and codes, so any change of content or order
 * between source and copy shows as a string mismatch.
 */
#include "model/SBackupDatabases.h"
#include "model/SBackupHistory.h"
#include "model/SMySQLServer.h"
#include "model/SRestoreFiles.h"
#include "model/SSQLScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The database is marked SomeTables and each table Whole, with the database name repeated in every
// table.
SDatabaseInfo Database(const std::string& name, std::vector<std::string> tables) {
    SDatabaseInfo database;
    database.SELECTED = Selected::SomeTables;
    database.DATABASE = name;
    for (const auto& table : tables)
        database.TABLES.push_back(STableInfo{Selected::Whole, TableType::Table, name, table});
    return database;
}

SBackupDatabases Databases(std::vector<std::string> names) {
    SBackupDatabases databases;
    for (const auto& name : names)
        databases.ARRAY_DATABASES_INFO.push_back(Database(name, {name + "_a", name + "_b"}));
    // The count is kept equal to the number of entries, so Describe's leading number matches the
    // list.
    databases.SUM_DATABASES = static_cast<std::int32_t>(names.size());
    return databases;
}

SMySQLServer Server(const std::string& name, const std::string& host = "localhost") {
    SMySQLServer server;
    server.CONNECTION_NAME = name;
    server.SERVER = host;
    return server;
}

// For one database "x" this gives "1:", then "x" followed by its SELECTED code, then "[x_a" with
// its two codes and a comma, then the same for x_b, then "]".
std::string Describe(const SBackupDatabases& databases) {
    std::string text = std::to_string(databases.SUM_DATABASES) + ":";
    for (const auto& database : databases.ARRAY_DATABASES_INFO) {
        text += database.DATABASE + std::to_string(database.SELECTED) + "[";
        for (const auto& table : database.TABLES)
            text +=
                table.TABLE_NAME + std::to_string(table.SELECTED) + std::to_string(table.TABLE_TYPE) + ",";
        text += "]";
    }
    return text;
}

// Three runs with sub-folders /backups/run0 to run2, two files each, in the years 2024 to 2026.
SBackupHistory History() {
    SBackupHistory history;
    for (int run = 0; run < 3; ++run) {
        SBackupHistoryInfo info;
        info.SUB_DIRECTORY = "/backups/run" + std::to_string(run);
        info.BACKUP_FILES = {info.SUB_DIRECTORY + "/a.sql", info.SUB_DIRECTORY + "/b.sql"};
        info.SUM_BACKUP_FILES = 2;
        info.BACKUP_YEAR = 2024 + run;
        history.ARRAY_BACKUP_HISTORY.push_back(info);
    }
    history.SUM_HISTORY = 3;
    return history;
}

std::string Describe(const SBackupHistory& history) {
    std::string text = std::to_string(history.SUM_HISTORY) + ":";
    for (const auto& info : history.ARRAY_BACKUP_HISTORY) {
        text += info.SUB_DIRECTORY + std::to_string(info.BACKUP_YEAR) + "[";
        for (const auto& file : info.BACKUP_FILES)
            text += file + ",";
        text += "]";
    }
    return text;
}

} // namespace

TEST(RecordCopy, BackupDatabasesCopyIsDeepAndKeepsOrder) {
    const SBackupDatabases source = Databases({"one", "two", "three"});
    const std::string before = Describe(source);
    // The copy is then changed at three depths: a table field inside a nested vector, a database
    // name, and a whole table list.
    SBackupDatabases copy = source;
    EXPECT_EQ(Describe(copy), before);

    copy.ARRAY_DATABASES_INFO[1].TABLES[0].SELECTED = Selected::NotChosen;
    copy.ARRAY_DATABASES_INFO[2].DATABASE = "changed";
    copy.ARRAY_DATABASES_INFO[0].TABLES.clear();
    // The source's text is unchanged, so the copy shares no storage with it.
    EXPECT_EQ(Describe(source), before);
}

TEST(RecordCopy, AssignmentReplacesEveryElement) {
    SBackupDatabases target = Databases({"a", "b", "c", "d", "e"});
    const SBackupDatabases source = Databases({"x", "y"});
    // The target has five databases and the source two, so the assignment must drop three rather
    // than overwrite only the first two.
    target = source;
    EXPECT_EQ(Describe(target), Describe(source));
    ASSERT_EQ(target.ARRAY_DATABASES_INFO.size(), 2u);
}

TEST(RecordCopy, HistoryCopyIsDeep) {
    const SBackupHistory source = History();
    const std::string before = Describe(source);
    SBackupHistory copy(source);
    // Erasing a file inside a nested vector of the copy must change the copy only.
    copy.ARRAY_BACKUP_HISTORY[1].BACKUP_FILES.erase(copy.ARRAY_BACKUP_HISTORY[1].BACKUP_FILES.begin());
    EXPECT_EQ(Describe(source), before);
    EXPECT_NE(Describe(copy), before);
}

TEST(RecordCopy, ServerCopyTakesItsSslOptions) {
    SMySQLServer source;
    source.CONNECTION_NAME = "main";
    source.SSL = 1;
    // Aggregate order puts KEY_FILE first and CIPHER last.
    source.SSL_OPTIONS = {"key.pem", "cert.pem", "ca.pem", "/ca", "AES256"};
    SMySQLServer copy = source;
    copy.SSL_OPTIONS.CIPHER = "other";
    EXPECT_EQ(source.SSL_OPTIONS.CIPHER, "AES256");
    EXPECT_EQ(copy.SSL_OPTIONS.KEY_FILE, "key.pem");
}

TEST(RecordCopy, SelfAssignmentLeavesRecordsUnchanged) {
    SBackupDatabases databases = Databases({"one", "two"});
    const std::string databasesBefore = Describe(databases);
    // The alias makes the source and target of the assignment one object, and the record's content
    // must survive that.
    SBackupDatabases& databasesAlias = databases;
    databases = databasesAlias;
    EXPECT_EQ(Describe(databases), databasesBefore);

    SBackupHistory history = History();
    const std::string historyBefore = Describe(history);
    SBackupHistory& historyAlias = history;
    history = historyAlias;
    EXPECT_EQ(Describe(history), historyBefore);

    SSQLScript script;
    script.ARRAY_SQL_SCRIPT = {"SELECT 1", "SELECT 2"};
    SSQLScript& scriptAlias = script;
    script = scriptAlias;
    EXPECT_EQ(script.ARRAY_SQL_SCRIPT, (std::vector<std::string>{"SELECT 1", "SELECT 2"}));

    SRestoreFiles files;
    files.ARRAY_RESTORE_FILES.resize(2);
    files.ARRAY_RESTORE_FILES[1].FILE_PATH = "/x/y.sql";
    SRestoreFiles& filesAlias = files;
    files = filesAlias;
    ASSERT_EQ(files.ARRAY_RESTORE_FILES.size(), 2u);
    EXPECT_EQ(files.ARRAY_RESTORE_FILES[1].FILE_PATH, "/x/y.sql");
}

// Each row computes its equality result when the table is built. The name text then identifies a
// failing row.
TEST(RecordEquality, ComparesOnlyTheNamingTextsExactly) {
    const struct {
        const char* name;
        bool actual;
        bool expected;
    } cases[] = {
        {"tables differing in SELECTED and TABLE_TYPE",
         STableInfo{Selected::NotChosen, TableType::Table, "db", "t"} ==
             STableInfo{Selected::Whole, TableType::View, "db", "t"},
         true},
        {"tables differing in letter case",
         STableInfo{Selected::NotChosen, TableType::Table, "db", "T"} ==
             STableInfo{Selected::NotChosen, TableType::Table, "db", "t"},
         false},
        {"tables in other databases",
         STableInfo{Selected::NotChosen, TableType::Table, "db1", "t"} ==
             STableInfo{Selected::NotChosen, TableType::Table, "db2", "t"},
         false},
        {"databases differing in tables", Database("db", {"a"}) == Database("db", {"b", "c"}), true},
        {"databases differing in letter case", Database("db", {}) == Database("DB", {}), false},
        {"servers with same name, other hosts", Server("n", "h1") == Server("n", "h2"), true},
        {"servers differing in letter case", Server("Main") == Server("main"), false},
        {"same SSL options", SSSLOptions{"k", "c", "a", "p", "x"} == SSSLOptions{"k", "c", "a", "p", "x"},
         true},
        {"SSL options differing in cipher",
         SSSLOptions{"k", "c", "a", "p", "x"} == SSSLOptions{"k", "c", "a", "p", "y"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}
