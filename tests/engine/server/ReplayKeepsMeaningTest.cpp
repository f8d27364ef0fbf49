// What a dump means is what its source means: definitions whose qualifiers may name a table as well
// as the database, views that read other databases, views with check options over views, and tables
// whose rows live in other tables, replayed in every layout (the files through
// the standard client on the other server, the copies of types 2 and 3) answer as their source.

#include "ReplayEveryWay.h"
#include "mysql/DatabaseQualifier.h"
#include "support/Process.h"

#include <algorithm>

using copytest::DroppedAtEnd;
using copytest::UniqueName;
using testsupport::RunProcess;

namespace {

using replayway::Answers;
using replayway::kEveryWay;

// A database d that holds a table d: "d.id" names the table's column, and so does "d.id" where d is
// an alias, a derived table or a common table expression; "d . other", "FROM d.d", "d.d.z" and
// "d.f(" name the database. The trigger's and the event's
// statements and the procedures run only when called, so the replay alone does not show them.
void CreateTableNamedAsTheDatabase(TestServer& server, const std::string& d) {
    server.Exec("USE `" + d + "`");
    for (const std::string& statement : std::initializer_list<std::string>{
             "CREATE TABLE " + d + " (id INT PRIMARY KEY, z INT)",
             "CREATE TABLE other (id INT PRIMARY KEY, v INT)",
             "CREATE TABLE al (id INT PRIMARY KEY, w INT)",
             "CREATE TABLE log (id INT AUTO_INCREMENT PRIMARY KEY, what VARCHAR(100))",
             "INSERT INTO " + d + " VALUES (1, 10), (2, 20), (3, 30)",
             "INSERT INTO other VALUES (1, 100), (2, 200)",
             "INSERT INTO al VALUES (1, 7), (3, 9)",
             "CREATE FUNCTION f(x INT) RETURNS INT DETERMINISTIC RETURN x * 10 + (SELECT COUNT(*) FROM " + d +
                 " . other)",
             "CREATE VIEW v_join AS SELECT " + d + ".id, other.v FROM " + d + " JOIN other ON " + d +
                 ".id = other.id",
             "CREATE VIEW v_alias AS SELECT " + d + ".id, " + d + ".w FROM al AS " + d,
             "CREATE VIEW v_star AS SELECT " + d + ".* FROM " + d + " JOIN al ON al.id = " + d + ".id",
             "CREATE VIEW v_db AS SELECT " + d + "." + d + ".id, " + d + ".f(" + d + "." + d +
                 ".z) AS fz FROM " + d + "." + d,
             "CREATE VIEW v_derived AS SELECT " + d + ".id FROM (SELECT id FROM al) AS " + d,
             "CREATE VIEW v_cte AS WITH " + d + " AS (SELECT id, w FROM al) SELECT " + d + ".id, " + d +
                 ".w FROM " + d,
             "CREATE PROCEDURE p_join() SELECT " + d + ".z, other.v FROM " + d + " JOIN other ON " + d +
                 ".id = other.id ORDER BY " + d + ".id",
             "CREATE PROCEDURE p_alias() SELECT " + d + ".w FROM al AS " + d + " ORDER BY " + d + ".id",
             "CREATE PROCEDURE p_star() SELECT " + d + ".* FROM " + d + " JOIN al ON al.id = " + d + ".id",
             "CREATE PROCEDURE p_db() SELECT " + d + ".z FROM " + d + "." + d + " JOIN " + d + ".other ON " +
                 d + ".other.id = " + d + ".id ORDER BY " + d + ".id",
             "CREATE TRIGGER " + d + ".al_bi BEFORE INSERT ON " + d +
                 ".al FOR EACH ROW SET NEW.w = (SELECT MAX(" + d + ".z) FROM " + d + "." + d + ")",
             "CREATE TRIGGER other_ai AFTER INSERT ON other FOR EACH ROW INSERT INTO log (what) SELECT "
             "CONCAT(" +
                 d + ".id, ':', NEW.v) FROM " + d + " JOIN al ON al.id = " + d + ".id WHERE " + d +
                 ".id = NEW.id",
             "CREATE EVENT ev ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DISABLE DO INSERT INTO "
             "log "
             "(what) SELECT CONCAT('e', " +
                 d + ".id) FROM " + d + " JOIN other ON " + d + ".id = other.id",
         })
        server.Exec(statement);
    // Names and literals quoted as the SQL modes of the routines read them, a comment at the end.
    server.Exec("SET SESSION sql_mode = 'ANSI_QUOTES'");
    server.Exec("CREATE PROCEDURE p_ansi() SELECT \"" + d + "\".\"z\", '\"" + d + "\".z' AS s FROM \"" + d +
                "\" JOIN other ON \"" + d + "\".id = other.id ORDER BY 1");
    server.Exec("SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES'");
    server.Exec("CREATE FUNCTION f_path() RETURNS VARCHAR(50) DETERMINISTIC RETURN CONCAT('C:\\', (SELECT "
                "COUNT(*) FROM " +
                d + " /* the database */ . other), ' " + d + ".other') -- ends in a comment");
    server.Exec("SET SESSION sql_mode = DEFAULT");
}

// Every object at work, the changes rolled back: the event's statement is run as it stands.
const char* const kAskEveryObject =
    "SELECT * FROM v_join ORDER BY id; SELECT * FROM v_alias ORDER BY id; SELECT * FROM v_star ORDER BY id; "
    "SELECT * FROM v_db ORDER BY id; SELECT * FROM v_derived ORDER BY id; SELECT * FROM v_cte ORDER BY id; "
    "SELECT f(1), f_path(); CALL p_join(); CALL p_ansi(); "
    "CALL p_alias(); CALL p_star(); CALL p_db(); START TRANSACTION; INSERT INTO other VALUES (3, 300); "
    "INSERT INTO al VALUES (5, 0); SELECT * FROM al ORDER BY id; "
    "SET @body = (SELECT EVENT_DEFINITION FROM information_schema.EVENTS WHERE EVENT_SCHEMA = DATABASE()); "
    "PREPARE body FROM @body; EXECUTE body; SELECT what FROM log ORDER BY id; ROLLBACK";

} // namespace

// Replayed under another name on a server without the source database (a copy of type 2 under the
// same name), every object answers as its source: the qualifiers of the table and the aliases
// stay, those of the database go, and the log names each object that keeps one.
TEST_P(ReplayKeepsMeaning, ATableNamedAsTheDatabaseKeepsItsQualifier) {
    ScratchDatabase source(m_db, "crm");
    const std::string& d = source.Name();
    CreateTableNamedAsTheDatabase(m_db, d);
    const testsupport::ProcessResult expected = Answers(m_db, d, kAskEveryObject);
    ASSERT_EQ(expected.exitCode, 0) << expected.output;
    ASSERT_NE(expected.output.find("5\t30\n"), std::string::npos) << expected.output;
    ASSERT_NE(expected.output.find("3:300\ne1\ne2"), std::string::npos) << expected.output;

    const bool sameName = GetParam().way == Way::ServerCopy;
    const std::string target = sameName ? d : d + "_replayed";
    DroppedAtEnd replayed(m_other, target);
    m_other.Exec("CREATE DATABASE `" + target + "`");
    const std::vector<STaskLogItem> lines = Dump({WholeDatabase(d)}, sameName ? std::string() : target);

    const testsupport::ProcessResult answers = Answers(m_other, target, kAskEveryObject);
    EXPECT_EQ(answers.exitCode, 0) << answers.output;
    EXPECT_EQ(answers.output, expected.output);

    // The objects that keep a qualifier spelled as the database are named, unless nothing was renamed.
    const Names warnings = copytest::TextsOfType(lines, LogType::Warning);
    for (const std::string object :
         {"view v_join", "view v_alias", "view v_star", "view v_db", "view v_derived", "view v_cte",
          "stored procedure p_join", "stored procedure p_ansi", "stored procedure p_alias",
          "stored procedure p_star", "stored procedure p_db", "trigger other_ai", "trigger al_bi",
          "event ev"}) {
        const std::string line =
            "The " + object + " keeps the qualifier " + d +
            " in its definition, where it may name a table or an alias as well as the "
            "database: replayed into a database of another name, it may still refer to the "
            "database " +
            d + ".";
        EXPECT_EQ(copytest::Contains(warnings, line), !sameName) << object;
    }
    EXPECT_EQ(warnings.size(), sameName ? 0u : 14u) << testing::PrintToString(warnings);
}

INSTANTIATE_TEST_SUITE_P(Ways, ReplayKeepsMeaning, testing::ValuesIn(kEveryWay),
                         [](const auto& test) { return std::string(test.param.name); });

namespace {

// Two databases that read each other: the view daily of r reads the table orders of a and calls a
// function of a, a view of a reads that view of r, a view of r reads a view of a; a procedure of r
// counts a's orders.
void CreateDatabasesThatReadEachOther(TestServer& server, const std::string& r, const std::string& a) {
    for (const std::string& statement : std::initializer_list<std::string>{
             "CREATE TABLE `" + a + "`.orders (id INT PRIMARY KEY, total INT)",
             "INSERT INTO `" + a + "`.orders VALUES (1, 5), (2, 50), (3, 500)",
             "CREATE FUNCTION `" + a + "`.big() RETURNS INT DETERMINISTIC RETURN 10",
             "CREATE TABLE `" + r + "`.notes (id INT PRIMARY KEY)",
             "CREATE VIEW `" + r + "`.daily AS SELECT COUNT(*) AS n, SUM(total) AS s FROM `" + a +
                 "`.orders WHERE total > `" + a + "`.big()",
             "CREATE VIEW `" + a + "`.open_orders AS SELECT id FROM `" + a + "`.orders WHERE total > 20",
             "CREATE VIEW `" + a + "`.summary AS SELECT n FROM `" + r + "`.daily",
             "CREATE VIEW `" + r + "`.open_count AS SELECT COUNT(*) AS c FROM `" + a + "`.open_orders",
             "CREATE PROCEDURE `" + r + "`.count_orders() SELECT COUNT(*) FROM `" + a + "`.orders",
         })
        server.Exec(statement);
}

class DatabasesReadingEachOther : public ReplayKeepsMeaning {};

const WayCase kWaysOfSeveralDatabases[] = {
    {"OneFile", Way::OneFile},
    {"FilePerTable", Way::FilePerTable},
    {"ServerCopy", Way::ServerCopy},
};

} // namespace

// Whatever the order of the databases, the dump replays on a server without them (the files through
// the standard client, each database under its own name), and each view answers as its source.
TEST_P(DatabasesReadingEachOther, ReplayInEitherOrder) {
    const std::string r = UniqueName("reports"), a = UniqueName("app");
    DroppedAtEnd sourceR(m_db, r), sourceA(m_db, a);
    m_db.Exec("CREATE DATABASE `" + r + "`");
    m_db.Exec("CREATE DATABASE `" + a + "`");
    CreateDatabasesThatReadEachOther(m_db, r, a);
    const std::string askR = "SELECT * FROM daily; SELECT * FROM open_count; CALL count_orders()";
    const std::string askA = "SELECT * FROM summary; SELECT * FROM open_orders ORDER BY id";
    const testsupport::ProcessResult expectedR = Answers(m_db, r, askR), expectedA = Answers(m_db, a, askA);
    ASSERT_EQ(expectedR.exitCode, 0) << expectedR.output;
    ASSERT_EQ(expectedA.exitCode, 0) << expectedA.output;
    ASSERT_NE(expectedR.output.find("2\t550"), std::string::npos) << expectedR.output;

    for (const bool reportsFirst : {true, false}) {
        SCOPED_TRACE(reportsFirst ? "reports first" : "app first");
        DroppedAtEnd copyR(m_other, r), copyA(m_other, a);
        const std::vector<SDatabaseInfo> databases =
            reportsFirst ? std::vector<SDatabaseInfo>{WholeDatabase(r), WholeDatabase(a)}
                         : std::vector<SDatabaseInfo>{WholeDatabase(a), WholeDatabase(r)};
        Dump(databases, "");
        const testsupport::ProcessResult answersR = Answers(m_other, r, askR);
        const testsupport::ProcessResult answersA = Answers(m_other, a, askA);
        EXPECT_EQ(answersR.output, expectedR.output);
        EXPECT_EQ(answersA.output, expectedA.output);
    }
}

// A MERGE table with a trigger, read by a view, unites a table of a database that comes after its
// own and one of its own: it is created with its trigger after the tables of both, so the dump
// replays, and an insert through it goes through the trigger into the first table it unites.
TEST_P(DatabasesReadingEachOther, AMergeTableUnitingATableOfALaterDatabase) {
    const std::string merges = UniqueName("mrgown"), parts = UniqueName("mrgparts");
    DroppedAtEnd sourceM(m_db, merges), sourceP(m_db, parts);
    const std::string m = "`" + merges + "`.", p = "`" + parts + "`.";
    m_db.Exec("CREATE DATABASE `" + merges + "`");
    m_db.Exec("CREATE DATABASE `" + parts + "`");
    CreateMergeTableUnitingAnotherDatabase(merges, parts);
    DroppedAtEnd copyM(m_other, merges), copyP(m_other, parts);
    const std::vector<STaskLogItem> lines = Dump({WholeDatabase(merges), WholeDatabase(parts)}, "");
    for (const STaskLogItem& line : lines)
        EXPECT_NE(line.TYPE, LogType::Warning) << line.INFORMATION;
    m_other.Exec("INSERT INTO " + m + "ab VALUES (2)");
    EXPECT_EQ(m_other.Query("SELECT id FROM " + m + "vb ORDER BY id"),
              (std::vector<testsupport::Row>{{"1"}, {"100"}, {"1002"}}));
    EXPECT_EQ(m_other.Query("SELECT id FROM " + p + "y1 ORDER BY id"),
              (std::vector<testsupport::Row>{{"100"}, {"1002"}}));
}

INSTANTIATE_TEST_SUITE_P(Ways, DatabasesReadingEachOther, testing::ValuesIn(kWaysOfSeveralDatabases),
                         [](const auto& test) { return std::string(test.param.name); });

namespace {

class FunctionsNamedLikeBuiltInOnes : public ReplayKeepsMeaning {};

const WayCase kFileAndRenamingCopy[] = {
    {"OneFile", Way::OneFile},
    {"DatabaseCopy", Way::DatabaseCopy},
};

} // namespace

// A stored function named like a built-in one is reached only with its database's qualifier: a file
// keeps it (and the log says so), a database copy names the new database.
TEST_P(FunctionsNamedLikeBuiltInOnes, AreStillCalled) {
    const std::string d = UniqueName("fn");
    DroppedAtEnd source(m_db, d);
    m_db.Exec("CREATE DATABASE `" + d + "`");
    m_db.Exec("CREATE FUNCTION `" + d + "`.abs(x INT) RETURNS INT DETERMINISTIC RETURN 42 + x");
    m_db.Exec("CREATE VIEW `" + d + "`.v_abs AS SELECT `" + d + "`.abs(-1) AS mine, abs(-1) AS builtin");
    m_db.Exec("CREATE PROCEDURE `" + d + "`.p_abs() SELECT " + d + ".abs(1) AS mine, abs(1) AS builtin");
    const std::string ask = "SELECT * FROM v_abs; CALL p_abs()";
    const testsupport::ProcessResult expected = Answers(m_db, d, ask);
    ASSERT_EQ(expected.output, "mine\tbuiltin\n41\t1\nmine\tbuiltin\n43\t1\n");

    const bool file = GetParam().way == Way::OneFile;
    const std::string target = file ? d : d + "_copy";
    DroppedAtEnd replayed(m_other, target);
    const std::vector<STaskLogItem> lines = Dump({WholeDatabase(d)}, file ? std::string() : target);
    EXPECT_EQ(Answers(m_other, target, ask).output, expected.output);
    Names expectedWarnings;
    if (file)
        for (const std::string object : {"stored procedure p_abs", "view v_abs"})
            expectedWarnings.push_back(
                "The " + object + " keeps the qualifier " + d +
                " before a call of a stored function named like a function the server has "
                "built in: replayed into a database of another name, it still calls the "
                "function of the database " +
                d + ".");
    EXPECT_EQ(copytest::TextsOfType(lines, LogType::Warning), expectedWarnings);
}

INSTANTIATE_TEST_SUITE_P(Ways, FunctionsNamedLikeBuiltInOnes, testing::ValuesIn(kFileAndRenamingCopy),
                         [](const auto& test) { return std::string(test.param.name); });

namespace {

class RoutinesNamingTheirTablesFirst : public ReplayKeepsMeaning {};

} // namespace

// A routine names a sequence spelled like the database by the first of two names: the type of its
// column ("TYPE OF d.increment", "d.increment%TYPE"), its value ("d.currval"); it takes the sequence
// with its database ("NEXT VALUE FOR d.d", "SETVAL(d.d, 500)"), which then goes; and a row variable
// spelled like the database takes its fields after INTO ("INTO d.a"). Each keeps its qualifier, so
// that the dump replays and each routine answers as its source (and the log names it).
TEST_P(RoutinesNamingTheirTablesFirst, KeepTheirQualifiers) {
    const std::string d = UniqueName("sq");
    DroppedAtEnd source(m_db, d);
    m_db.Exec("CREATE DATABASE `" + d + "`");
    m_db.Exec("USE `" + d + "`");
    m_db.Exec("CREATE SEQUENCE " + d + " START WITH 100");
    m_db.Exec("CREATE TABLE t (a INT, b INT)");
    m_db.Exec("INSERT INTO t VALUES (3, 4)");
    m_db.Exec("CREATE PROCEDURE p_type() BEGIN DECLARE v TYPE OF " + d +
              ".increment DEFAULT 7; SELECT v; END");
    m_db.Exec("CREATE PROCEDURE p_row() BEGIN DECLARE " + d + " ROW(a INT, b INT); SELECT a, b INTO " + d +
              ".a, " + d + ".b FROM t; SELECT " + d + ".a + " + d + ".b AS s; END");
    m_db.Exec("CREATE PROCEDURE p_seq() BEGIN SELECT PREVIOUS VALUE FOR " + d + "." + d + " AS p, LASTVAL(" +
              d + "." + d + ") AS l, SETVAL(" + d + "." + d + ", 5) IS NULL AS s; SELECT NEXT VALUE FOR " +
              d + "." + d + " > 0 AS n; END");
    m_db.Exec("SET SESSION sql_mode = 'ORACLE'");
    m_db.Exec("CREATE PROCEDURE p_oracle AS v " + d + ".increment%TYPE := 5; BEGIN SELECT v, " + d +
              ".currval AS l FROM dual; END");
    m_db.Exec("SET SESSION sql_mode = DEFAULT");
    const std::string ask = "CALL p_type(); CALL p_row(); CALL p_oracle(); CALL p_seq()";
    const testsupport::ProcessResult expected = Answers(m_db, d, ask);
    ASSERT_EQ(expected.output, "v\n7\ns\n7\nv\tl\n5\tNULL\np\tl\ts\nNULL\tNULL\t1\nn\n1\n");

    const bool file = GetParam().way == Way::OneFile;
    const std::string target = file ? d : d + "_copy";
    DroppedAtEnd replayed(m_other, target);
    const std::vector<STaskLogItem> lines = Dump({WholeDatabase(d)}, file ? std::string() : target);
    EXPECT_EQ(Answers(m_other, target, ask).output, expected.output);
    Names warnings = copytest::TextsOfType(lines, LogType::Warning);
    std::sort(warnings.begin(), warnings.end());
    Names expectedWarnings;
    for (const std::string object : {"p_oracle", "p_row", "p_type"})
        expectedWarnings.push_back(KeptQualifierWarning(EDefinitionKind::Procedure, object, d));
    EXPECT_EQ(warnings, expectedWarnings);
}

INSTANTIATE_TEST_SUITE_P(Ways, RoutinesNamingTheirTablesFirst, testing::ValuesIn(kFileAndRenamingCopy),
                         [](const auto& test) { return std::string(test.param.name); });

namespace {

class ObjectsBuiltOnOthers : public ReplayKeepsMeaning {
protected:
    // The database d of the source, made by the statements, dumped the case's way and replayed on
    // the other server (a database copy under another name): the questions get the same answers
    // there. Returns the name of the replayed database.
    std::string ReplayAndCompare(const std::string& d, const std::vector<std::string>& statements,
                                 const std::string& ask) {
        m_db.Exec("CREATE DATABASE `" + d + "`");
        m_db.Exec("USE `" + d + "`");
        for (const std::string& statement : statements)
            m_db.Exec(statement);
        const testsupport::ProcessResult expected = Answers(m_db, d, ask);
        EXPECT_EQ(expected.exitCode, 0) << expected.output;
        const bool renamed = GetParam().way == Way::DatabaseCopy;
        const std::string target = renamed ? d + "_copy" : d;
        Dump({WholeDatabase(d)}, renamed ? target : std::string());
        const testsupport::ProcessResult answers = Answers(m_other, target, ask);
        EXPECT_EQ(answers.exitCode, 0) << answers.output;
        EXPECT_EQ(answers.output, expected.output);
        return target;
    }
};

} // namespace

// A view WITH CHECK OPTION read by views named before it (vc WITH CASCADED CHECK OPTION, vl WITH
// LOCAL CHECK OPTION over vc): the server refuses a cascaded check option on a view that cannot be
// updated, such as a stand-in, so each view is created after the views it reads. The replay goes
// through whole, and the copies succeed; the check options still hold there.
TEST_P(ObjectsBuiltOnOthers, ViewsWithCheckOptionsOverViewsNamedAfterThem) {
    const std::string d = UniqueName("chk");
    DroppedAtEnd source(m_db, d);
    const std::string target = ReplayAndCompare(
        d,
        {"CREATE TABLE t (a INT)", "INSERT INTO t VALUES (1), (50), (99)",
         "CREATE VIEW vt AS SELECT a FROM t WHERE a > 0 WITH CHECK OPTION",
         "CREATE VIEW vc AS SELECT a FROM vt WHERE a < 100 WITH CASCADED CHECK OPTION",
         "CREATE VIEW vl AS SELECT a FROM vc WHERE a <> 50 WITH LOCAL CHECK OPTION",
         "CREATE EVENT ev ON SCHEDULE EVERY 1 DAY STARTS '2030-01-01 00:00:00' DISABLE DO DELETE FROM t"},
        "SELECT TABLE_NAME, CHECK_OPTION, IS_UPDATABLE FROM information_schema.VIEWS WHERE TABLE_SCHEMA = "
        "DATABASE() ORDER BY 1; SELECT * FROM vl ORDER BY a; SELECT EVENT_NAME FROM "
        "information_schema.EVENTS "
        "WHERE EVENT_SCHEMA = DATABASE()");
    DroppedAtEnd replayed(m_other, target);
    // Each view checks its own condition, and the cascaded check of vc that of vt too.
    for (const std::string insert : {"vc VALUES (200)", "vc VALUES (-1)", "vl VALUES (50)"}) {
        const testsupport::ProcessResult refused = Answers(m_other, target, "INSERT INTO " + insert);
        EXPECT_NE(refused.exitCode, 0) << insert;
        EXPECT_NE(refused.output.find("CHECK OPTION failed"), std::string::npos) << refused.output;
    }
}

// A MERGE table with a trigger, named before and after the tables it unites: its rows are theirs,
// so the replay writes none for it (each row comes back once, not a second time into the last
// table), and it is created after them (its trigger, which opens them, too). An insert through it
// then lands in the last table, through the trigger.
TEST_P(ObjectsBuiltOnOthers, MergeTablesGiveBackTheirDefinitionNotTheirRows) {
    for (const std::string merge : {"a_merge", "zz_merge"}) {
        SCOPED_TRACE(merge);
        const std::string d = UniqueName("mrg");
        DroppedAtEnd source(m_db, d);
        const std::string target = ReplayAndCompare(
            d,
            {"CREATE TABLE z1 (a INT) ENGINE=MyISAM", "CREATE TABLE z2 (a INT) ENGINE=MyISAM",
             "INSERT INTO z1 VALUES (1), (2)", "INSERT INTO z2 VALUES (3)",
             "CREATE TABLE " + merge + " (a INT) ENGINE=MRG_MyISAM UNION=(z1,z2) INSERT_METHOD=LAST",
             "CREATE TRIGGER merge_bi BEFORE INSERT ON " + merge + " FOR EACH ROW SET NEW.a = NEW.a * 10"},
            "SELECT 'z1', a FROM z1 UNION ALL SELECT 'z2', a FROM z2 UNION ALL SELECT 'm', a FROM " + merge +
                " ORDER BY 1, 2; SHOW CREATE TABLE " + merge +
                "; SELECT TRIGGER_NAME, ACTION_STATEMENT FROM information_schema.TRIGGERS WHERE "
                "TRIGGER_SCHEMA = DATABASE()");
        DroppedAtEnd replayed(m_other, target);
        m_other.Exec("INSERT INTO `" + target + "`." + merge + " VALUES (4)");
        EXPECT_EQ(m_other.Query("SELECT a FROM `" + target + "`.z2 ORDER BY a"),
                  (std::vector<testsupport::Row>{{"3"}, {"40"}}));
    }
}

namespace {

// Installs the FEDERATED engine of the server's plugin folder when the server lacks it.
void InstallFederated(TestServer& server) {
    if (server.Scalar(
            "SELECT COUNT(*) FROM information_schema.ENGINES WHERE ENGINE = 'FEDERATED' AND SUPPORT "
            "IN ('YES', 'DEFAULT')") == "0")
        server.Exec("INSTALL SONAME 'ha_federatedx'");
}

} // namespace

// A FEDERATED table reads a table of the source server: its rows are that table's, so the replay
// writes none for it, where they would go a second time into the source's table.
TEST_P(ObjectsBuiltOnOthers, FederatedTablesGiveBackTheirDefinitionNotTheirRows) {
    InstallFederated(m_db);
    InstallFederated(m_other);
    const std::string d = UniqueName("fed");
    DroppedAtEnd source(m_db, d);
    const testsupport::TestServerInfo& info = m_db.Info();
    const std::string url = "mysql://" + info.user + ":" + info.password + "@" + info.host + ":" +
                            std::to_string(info.port) + "/" + d + "/remote";
    const std::string target =
        ReplayAndCompare(d,
                         {"CREATE TABLE remote (a INT)", "INSERT INTO remote VALUES (1), (2)",
                          "CREATE TABLE a_fed (a INT) ENGINE=FEDERATED CONNECTION='" + url + "'"},
                         "SELECT a FROM a_fed ORDER BY a");
    DroppedAtEnd replayed(m_other, target);
    EXPECT_EQ(m_db.Query("SELECT a FROM `" + d + "`.remote ORDER BY a"),
              (std::vector<testsupport::Row>{{"1"}, {"2"}}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ObjectsBuiltOnOthers, testing::ValuesIn(kEveryWay),
                         [](const auto& test) { return std::string(test.param.name); });
