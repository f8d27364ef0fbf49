#pragma once
// Contents of a database that a dump must give back as the server holds them, each with a question
// the standard client asks of the source and of its replay: stored packages, the 4-byte characters
// of table definitions, dates stored under ALLOW_INVALID_DATES.

#include "support/Process.h"
#include "support/TestServer.h"

#include <string>
#include <vector>

namespace storedcontent {

// What the mariadb client answers to the statements in the database: its exit code and output.
inline testsupport::ProcessResult Answers(testsupport::TestServer& server, const std::string& database,
                                          const std::string& sql) {
    std::vector<std::string> argv{"mariadb"};
    for (const std::string& arg : server.ClientArgs())
        argv.push_back(arg);
    for (const std::string arg : {"--batch", "-e", sql.c_str(), database.c_str()})
        argv.push_back(arg);
    return testsupport::RunProcess(argv);
}

struct ContentCase {
    const char* name;
    // The statements that make the content in the current database.
    std::vector<std::string> statements;
    // The question asked in the database (named for the packages' qualified calls).
    std::string (*ask)(const std::string& database);
    // What the source's answer shows, so that the case holds what it is about.
    std::string shown;
};

inline const ContentCase kContentCases[] = {
    {"package and its body, after the function they call",
     {"CREATE FUNCTION helper(x INT) RETURNS INT DETERMINISTIC RETURN x * 2",
      "CREATE PROCEDURE greet() SELECT 'hi' AS greeting", "SET SESSION sql_mode = 'ORACLE'",
      "CREATE PACKAGE pk AS FUNCTION twice(x INT) RETURN INT; PROCEDURE hello; END",
      "CREATE PACKAGE BODY pk AS FUNCTION twice(x INT) RETURN INT AS BEGIN RETURN helper(x); END; "
      "PROCEDURE hello AS BEGIN CALL greet(); END; END",
      "CREATE PACKAGE solo AS FUNCTION one RETURN INT; END",
      "CREATE PACKAGE BODY solo AS FUNCTION one RETURN INT AS BEGIN RETURN pk.twice(1) - 1; END; END",
      "SET SESSION sql_mode = DEFAULT"},
     [](const std::string& d) {
         return "SELECT `" + d + "`.pk.twice(21) AS t, `" + d + "`.solo.one() AS o; CALL `" + d +
                "`.pk.hello()";
     },
     "t\to\n42\t1\ngreeting\nhi\n"},
    {"4-byte characters of a default, a generated column and a check",
     {"CREATE TABLE e (id INT PRIMARY KEY, v VARCHAR(10) DEFAULT 'it''s 😀', g VARCHAR(20) AS (CONCAT(v, "
      "'𝄞')) VIRTUAL, "
      "CONSTRAINT c CHECK (v <> '💥')) DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_bin",
      "INSERT INTO e (id, v) VALUES (1, 'a'), (2, '😀')"},
     [](const std::string&) {
         return std::string("START TRANSACTION; INSERT IGNORE INTO e (id, v) VALUES (3, '💥'), (4, '🌍'); "
                            "INSERT INTO e (id) VALUES (5); "
                            "SELECT id, v, g FROM e ORDER BY id; SHOW CREATE TABLE e; ROLLBACK");
     },
     "1\ta\ta𝄞\n2\t😀\t😀𝄞\n4\t🌍\t🌍𝄞\n5\tit's 😀\tit's 😀𝄞\n"},
    {"dates stored under ALLOW_INVALID_DATES",
     {"SET SESSION sql_mode = 'ALLOW_INVALID_DATES'",
      "CREATE TABLE d (id INT PRIMARY KEY, day DATE, at DATETIME)",
      "INSERT INTO d VALUES (1, '2020-02-31', '2021-04-31 10:00:00'), (2, '2020-02-29', NULL)",
      "SET SESSION sql_mode = DEFAULT"},
     [](const std::string&) { return std::string("SELECT * FROM d ORDER BY id"); },
     "1\t2020-02-31\t2021-04-31 10:00:00\n2\t2020-02-29\tNULL\n"},
};

// The answer of the case's question in the database, read in utf8mb4: the client shows 4-byte
// characters only in it.
inline testsupport::ProcessResult AnswerOf(const ContentCase& c, testsupport::TestServer& server,
                                           const std::string& database) {
    return Answers(server, database, "SET NAMES utf8mb4; " + c.ask(database));
}

} // namespace storedcontent
