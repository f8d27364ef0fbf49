#pragma once
// Contents of a database that a dump must give back as the server holds them, each with a question
// the standard client asks of the source and of its replay: stored packages, the 4-byte characters
// of table definitions, dates stored under ALLOW_INVALID_DATES, calls of packages' routines
// qualified by the database, ENUM values the server cannot show, and the history of system-versioned
// tables with the row start and end of every row.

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
    // The statements that make the content in the current database, where %DB% stands for its name
    // (StatementsIn).
    std::vector<std::string> statements;
    // The question asked in the database (named for the packages' qualified calls).
    std::string (*ask)(const std::string& database);
    // What the source's answer shows, so that the case holds what it is about.
    std::string shown;
    // The warning lines of its dump: how many from a file and from a copy, each holding the fragment.
    const char* warning = "";
    std::size_t fileWarnings = 0;
    std::size_t copyWarnings = 0;
    // A file of it gives the content back only under the database's own name: its definitions keep
    // the database's qualifier.
    bool filesKeepTheName = false;
};

// The case's statements for the database.
inline std::vector<std::string> StatementsIn(const ContentCase& c, const std::string& database) {
    std::vector<std::string> statements;
    for (std::string statement : c.statements) {
        for (std::size_t at = statement.find("%DB%"); at != std::string::npos;
             at = statement.find("%DB%", at))
            statement.replace(at, 4, database);
        statements.push_back(std::move(statement));
    }
    return statements;
}

// System-versioned tables with history: implicit period columns (with a FLOAT), explicit invisible
// ones, and explicit visible ones with awkward names beside a column WITHOUT SYSTEM VERSIONING. Every
// row, current and history, comes back with its own row start and end.
inline const ContentCase kSystemVersionedHistory = {
    "the history of system-versioned tables",
    {"CREATE TABLE imp (id INT PRIMARY KEY, v VARCHAR(10), f FLOAT) WITH SYSTEM VERSIONING",
     "INSERT INTO imp VALUES (1, 'old', 1.5), (2, 'gone', 2.25)", "UPDATE imp SET v = 'new' WHERE id = 1",
     "DELETE FROM imp WHERE id = 2",
     "CREATE TABLE hid (id INT, s TIMESTAMP(6) GENERATED ALWAYS AS ROW START INVISIBLE, "
     "e TIMESTAMP(6) GENERATED ALWAYS AS ROW END INVISIBLE, PERIOD FOR SYSTEM_TIME (s, e)) WITH SYSTEM "
     "VERSIONING",
     "INSERT INTO hid (id) VALUES (1)", "UPDATE hid SET id = 3",
     "CREATE TABLE shown (id INT, `start at` TIMESTAMP(6) GENERATED ALWAYS AS ROW START, "
     "`end``at` TIMESTAMP(6) GENERATED ALWAYS AS ROW END, w INT WITHOUT SYSTEM VERSIONING, "
     "PERIOD FOR SYSTEM_TIME (`start at`, `end``at`)) WITH SYSTEM VERSIONING",
     "INSERT INTO shown (id, w) VALUES (1, 10)", "UPDATE shown SET id = 4"},
    [](const std::string&) {
        return std::string(
            "SELECT id, v, f, ROW_START, ROW_END FROM imp FOR SYSTEM_TIME ALL ORDER BY ROW_START, id; "
            "SELECT id, s, e FROM hid FOR SYSTEM_TIME ALL ORDER BY s, id; "
            "SELECT id, w, `start at`, `end``at` FROM shown FOR SYSTEM_TIME ALL ORDER BY `start at`, id; "
            "SELECT id, v FROM imp ORDER BY id; SELECT COUNT(*) AS history FROM hid FOR SYSTEM_TIME ALL "
            "WHERE e < '2038-01-01'");
    },
    "id\tv\n1\tnew\nhistory\n1\n"};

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
    {"calls of a package's routines qualified by the database",
     {"CREATE TABLE t (id INT)", "SET SESSION sql_mode = 'ORACLE'",
      "CREATE PACKAGE pk AS FUNCTION f(a INT) RETURN INT; PROCEDURE p; END",
      "CREATE PACKAGE BODY pk AS FUNCTION f(a INT) RETURN INT AS BEGIN RETURN a * 2; END; "
      "PROCEDURE p AS BEGIN SELECT 'in p' AS said FROM DUAL; END; END",
      "CREATE PROCEDURE op AS BEGIN `%DB%`.pk.p; END", "SET SESSION sql_mode = DEFAULT",
      "CREATE VIEW v AS SELECT `%DB%`.pk.f(21) AS x",
      "CREATE PROCEDURE cp() BEGIN CALL `%DB%`.pk.p(); SELECT %DB%.pk.f(1) AS y; END",
      "CREATE TRIGGER tt BEFORE INSERT ON t FOR EACH ROW SET NEW.id = `%DB%`.pk.f(NEW.id)"},
     [](const std::string&) {
         return std::string("START TRANSACTION; INSERT INTO t VALUES (5); SELECT id FROM t; ROLLBACK; "
                            "SELECT x FROM v; CALL cp(); CALL op()");
     },
     "id\n10\nx\n42\nsaid\nin p\ny\n2\nsaid\nin p\n",
     "may change which routine is called",
     4,
     0,
     true},
    {"a package's calls of its database's routines named like its own",
     {"CREATE FUNCTION zl(a INT) RETURNS INT DETERMINISTIC RETURN 100",
      "CREATE PROCEDURE pr() SELECT 'database' AS who", "SET SESSION sql_mode = 'ORACLE'",
      "CREATE PACKAGE pk AS FUNCTION f RETURN INT; PROCEDURE g; END",
      "CREATE PACKAGE BODY pk AS FUNCTION zl(a INT) RETURN INT AS BEGIN RETURN 1; END; "
      "PROCEDURE pr AS BEGIN SELECT 'package' AS who FROM DUAL; END; "
      "FUNCTION f RETURN INT AS BEGIN RETURN `%DB%`.zl(0); END; "
      "PROCEDURE g AS BEGIN `%DB%`.pr; CALL `%DB%`.pr(); END; END",
      "SET SESSION sql_mode = DEFAULT"},
     [](const std::string& d) { return "SELECT `" + d + "`.pk.f() AS f; CALL `" + d + "`.pk.g()"; },
     "f\n100\nwho\ndatabase\nwho\ndatabase\n",
     "may change which routine is called",
     1,
     0,
     true},
    {"ENUM and SET values of 4-byte characters, which the server shows as question marks",
     {"CREATE TABLE e1 (id INT PRIMARY KEY, d ENUM('😀', 'x') DEFAULT '😀') DEFAULT CHARSET = utf8mb4",
      "INSERT INTO e1 VALUES (1, '😀'), (2, 'x')",
      "CREATE TABLE e2 (id INT PRIMARY KEY, s SET('a', '🌍') DEFAULT 'a', "
      "q ENUM('why?', 'no') CHARACTER SET latin1 DEFAULT 'no') DEFAULT CHARSET = utf8mb4",
      "INSERT INTO e2 VALUES (1, 'a', 'why?'), (2, 'a,🌍', 'no')", "CREATE TABLE z9 (id INT PRIMARY KEY)",
      "INSERT INTO z9 VALUES (1)"},
     [](const std::string&) {
         return std::string("SHOW CREATE TABLE e1; SELECT id, d FROM e1 WHERE d = 'x'; "
                            "SELECT id, s, q FROM e2 WHERE id = 1; SELECT id FROM z9");
     },
     "enum('?','x') DEFAULT '?'",
     "may stand for a 4-byte character the server cannot show",
     2,
     2},
    kSystemVersionedHistory,
    {"a system-versioned table of transaction-precise history, whose current rows alone come back",
     {"CREATE TABLE trx (id INT, s BIGINT UNSIGNED GENERATED ALWAYS AS ROW START, "
      "e BIGINT UNSIGNED GENERATED ALWAYS AS ROW END, PERIOD FOR SYSTEM_TIME (s, e)) ENGINE = InnoDB "
      "WITH SYSTEM VERSIONING",
      "INSERT INTO trx (id) VALUES (1), (2)", "UPDATE trx SET id = 5 WHERE id = 1"},
     [](const std::string&) { return std::string("SELECT id FROM trx ORDER BY id"); },
     "id\n2\n5\n",
     "is left out: its versioning is transaction-precise",
     1,
     1},
};

// The answer of the case's question in the database, read in utf8mb4: the client shows 4-byte
// characters only in it.
inline testsupport::ProcessResult AnswerOf(const ContentCase& c, testsupport::TestServer& server,
                                           const std::string& database) {
    return Answers(server, database, "SET NAMES utf8mb4; " + c.ask(database));
}

} // namespace storedcontent
