// What the server holds comes back from every layout and copy (the files through the standard client
// on the other server, the copies of types 2 and 3): stored packages, the 4-byte characters of table
// definitions, and dates stored under ALLOW_INVALID_DATES.

#include "ReplayEveryWay.h"

using copytest::DroppedAtEnd;
using copytest::UniqueName;
using replayway::Answers;
using replayway::kEveryWay;

namespace {

struct ContentCase {
    const char* name;
    // The statements that make the content in the current database.
    std::vector<std::string> statements;
    // The question asked in the database (named for the packages' qualified calls).
    std::string (*ask)(const std::string& database);
    // What the source's answer shows, so that the case holds what it is about.
    std::string shown;
};

const ContentCase kContentCases[] = {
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

class ReplayKeepsContent : public ReplayKeepsMeaning {};

} // namespace

// Each case's database, dumped alone, answers on the other server as its source: the packages
// are there and called, the definitions keep their characters (a new row meets the check as in the
// source), the dates keep their day.
TEST_P(ReplayKeepsContent, AnswersAsItsSource) {
    for (const ContentCase& c : kContentCases) {
        SCOPED_TRACE(c.name);
        const std::string d = UniqueName("content");
        DroppedAtEnd source(m_db, d);
        m_db.Exec("CREATE DATABASE `" + d + "`");
        m_db.Exec("USE `" + d + "`");
        for (const std::string& statement : c.statements)
            m_db.Exec(statement);
        // The client reads and shows 4-byte characters only in utf8mb4.
        const testsupport::ProcessResult expected = Answers(m_db, d, "SET NAMES utf8mb4; " + c.ask(d));
        ASSERT_NE(expected.output.find(c.shown), std::string::npos) << expected.output;

        const bool sameName = GetParam().way == Way::ServerCopy;
        const std::string target = sameName ? d : d + "_replayed";
        DroppedAtEnd replayed(m_other, target);
        m_other.Exec("CREATE DATABASE `" + target + "`");
        const std::vector<STaskLogItem> lines = Dump({WholeDatabase(d)}, sameName ? std::string() : target);
        EXPECT_EQ(copytest::TextsOfType(lines, LogType::Warning), Names());

        const testsupport::ProcessResult answers =
            Answers(m_other, target, "SET NAMES utf8mb4; " + c.ask(target));
        EXPECT_EQ(answers.exitCode, expected.exitCode) << answers.output;
        EXPECT_EQ(answers.output, expected.output);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplayKeepsContent, testing::ValuesIn(kEveryWay),
                         [](const auto& test) { return std::string(test.param.name); });
