// The qualifier that names the dumped database, read as the server reads names: taken off where it
// can only name the database, kept where it may name a table or an alias.

#include "mysql/DatabaseQualifier.h"

#include <gtest/gtest.h>

namespace {

struct QualifierCase {
    const char* what;
    std::string database, text;
    SSqlQuoting quoting;
    std::string expected;
    bool keptAmbiguous = false;
    bool trigger = false;
};

void ExpectCases(const std::vector<QualifierCase>& cases) {
    for (const QualifierCase& c : cases) {
        SQualifierRules rules;
        rules.quoting = c.quoting;
        rules.trigger = c.trigger;
        const SQualifiersRemoved removed = RemoveDatabaseQualifier(c.text, c.database, rules);
        EXPECT_EQ(removed.text, c.expected) << c.what;
        EXPECT_EQ(removed.keptAmbiguous, c.keptAmbiguous) << c.what;
    }
}

// The text of the database shop as a file gets it (kept, with keptBeforeRoutine) and as a copy
// into the database copy gets it (renamed, without).
void ExpectKeptOrRenamed(SQualifierRules rules, const std::string& text, const std::string& kept,
                         const std::string& renamed) {
    SQualifiersRemoved removed = RemoveDatabaseQualifier(text, "shop", rules);
    EXPECT_EQ(removed.text, kept);
    EXPECT_TRUE(removed.keptBeforeRoutine);

    rules.targetQualifier = "`copy`.";
    removed = RemoveDatabaseQualifier(text, "shop", rules);
    EXPECT_EQ(removed.text, renamed);
    EXPECT_FALSE(removed.keptBeforeRoutine);
    EXPECT_FALSE(removed.keptBeforeBuiltIn);
}

} // namespace

// Only a qualifier that names the database goes: never a part of a literal, a comment or a longer
// name, whatever the quote flag made of the names.
TEST(DatabaseQualifier, TakesOnlyTheQualifier) {
    const SSqlQuoting ansi{true, true}, noBackslash{false, false};
    ExpectCases({
        {"back-quoted", "shop", "CREATE TABLE `shop`.`t` (a int)", {}, "CREATE TABLE `t` (a int)"},
        {"bare", "shop", "CREATE TABLE shop.t (a int)", {}, "CREATE TABLE t (a int)"},
        {"bare and quoted mixed",
         "audq",
         "SELECT audq.t.a, `audq`.t.b FROM audq.t JOIN `audq`.`u`",
         {},
         "SELECT t.a, t.b FROM t JOIN `u`"},
        {"quotes inside the name", "a`b", "x `a``b`.`t` y", {}, "x `t` y"},
        {"a name needing quotes", "my-db", "FROM `my-db`.t, my-db.t", {}, "FROM t, my-db.t"},
        {"string literal",
         "audq",
         "SELECT 'www.audq.com' AS url FROM audq.site",
         {},
         "SELECT 'www.audq.com' AS url FROM site"},
        {"literal with a back-quoted name",
         "audq",
         "SET x = 'see `audq`.t', y = `audq`.t",
         {},
         "SET x = 'see `audq`.t', y = t"},
        {"escaped quote inside a literal",
         "audq",
         R"(SELECT 'it\'s audq.t', "say \"audq.t\"", audq.t)",
         {},
         R"(SELECT 'it\'s audq.t', "say \"audq.t\"", t)"},
        {"doubled quote inside a literal",
         "audq",
         "SELECT 'it''s audq.t' FROM audq.t",
         {},
         "SELECT 'it''s audq.t' FROM t"},
        {"literal ending in a backslash without escapes", "audq",
         R"(SELECT 'C:\' FROM audq.t WHERE 'x' = 'audq.t')", noBackslash,
         R"(SELECT 'C:\' FROM t WHERE 'x' = 'audq.t')"},
        {"double quotes under ANSI_QUOTES", "audq", R"(SELECT "audq".t.a, 'audq.t' FROM "audq"."t")", ansi,
         R"(SELECT t.a, 'audq.t' FROM "t")"},
        {"double quotes are a string otherwise", "audq", R"(SELECT "audq".t)", {}, R"(SELECT "audq".t)"},
        {"longer names",
         "audq",
         "SELECT * FROM myaudq.orders, audq_x.t, `myaudq`.o, audq2.t, x.audq",
         {},
         "SELECT * FROM myaudq.orders, audq_x.t, `myaudq`.o, audq2.t, x.audq"},
        {"variables",
         "session",
         "SET @session.x = @@session.sql_mode, @`session`.y = session.t.a",
         {},
         "SET @session.x = @@session.sql_mode, @`session`.y = t.a"},
        {"line comments",
         "audq",
         "BEGIN -- audq.t\n# audq.u\nDELETE FROM audq.t; END",
         {},
         "BEGIN -- audq.t\n# audq.u\nDELETE FROM t; END"},
        {"a block comment",
         "audq",
         "SELECT /* from audq.t */ 1 FROM audq.t",
         {},
         "SELECT /* from audq.t */ 1 FROM t"},
        {"version comments are code",
         "audq",
         "/*!50001 CREATE VIEW `audq`.`v` AS SELECT 'audq.t' */ /*M!100100 audq.x */",
         {},
         "/*!50001 CREATE VIEW `v` AS SELECT 'audq.t' */ /*M!100100 x */"},
        {"names of other case", "audq", "SELECT AUDQ.t, `Audq`.t", {}, "SELECT AUDQ.t, `Audq`.t"},
        {"a number is no name", "12", "SELECT 12.5, `12`.t", {}, "SELECT 12.5, t"},
        {"a reserved word is no bare name", "order", "SELECT order.t, `order`.t", {}, "SELECT order.t, t"},
        {"unclosed literal", "audq", "SELECT 'audq.t", {}, "SELECT 'audq.t"},
        {"non-ASCII name",
         "caf\xC3\xA9",
         "FROM caf\xC3\xA9.t, `caf\xC3\xA9`.u, xcaf\xC3\xA9.v",
         {},
         "FROM t, u, xcaf\xC3\xA9.v"},
        {"a definer named like the database",
         "crm",
         "CREATE DEFINER=`crm`@`crm` VIEW v AS SELECT crm.t.a FROM crm.t, crm@x",
         {},
         "CREATE DEFINER=`crm`@`crm` VIEW v AS SELECT t.a FROM t, crm@x"},
        {"names with dots",
         "my.db",
         "SELECT `my.db`.`a.b`.c FROM `my.db`.`a.b`, my.db.t, `my.db.t`.u",
         {},
         "SELECT `a.b`.c FROM `a.b`, my.db.t, `my.db.t`.u"},
        {"a string spelled like the database",
         "crm",
         "SELECT 'crm', crm.t.a FROM crm.t",
         {},
         "SELECT 'crm', t.a FROM t"},
    });
}

// The server reads a dotted name with blanks and comments around the dot as one name, and so does
// the reader; a line comment before the dot keeps the line end that closes it.
TEST(DatabaseQualifier, BlanksAndCommentsAroundTheDot) {
    ExpectCases({
        {"blank before the dot", "audq", "SELECT audq .t", {}, "SELECT t"},
        {"blanks around the dot", "crm", "FROM crm . other", {}, "FROM other"},
        {"blank after the dot", "crm", "FROM crm.\n  other, `crm` .`t`", {}, "FROM other, `t`"},
        {"block comments", "crm", "FROM crm/* a */./* b */t", {}, "FROM /* a *//* b */t"},
        {"a line comment before the dot", "crm", "FROM crm -- a\n.t", {}, "FROM  -- a\nt"},
        {"a line comment after the dot", "crm", "FROM crm. -- a\nt", {}, "FROM -- a\nt"},
        {"three names", "crm", "SELECT crm . t . a FROM crm . t", {}, "SELECT t . a FROM t"},
        {"a table of another database named alike",
         "shop",
         "SELECT other.shop.id, `shop`.`shop`.`id`, other . shop . id",
         {},
         "SELECT other.shop.id, `shop`.`id`, other . shop . id"},
    });
}

// A database crm that holds a table crm, or a definition with an alias crm: "crm.id" may name the
// table's column, so it stays (taking it off makes "id" ambiguous or another column); only what
// can only be the database's goes.
TEST(DatabaseQualifier, KeepsWhatMayNameATableOrAnAlias) {
    const SSqlQuoting ansi{true, true};
    ExpectCases({
        {"a view as the server shows it",
         "crm",
         "select `crm`.`id` AS `id`,`other`.`v` AS `v` from (`crm` join `other` on(`crm`.`id` = "
         "`other`.`id`))",
         {},
         "select `crm`.`id` AS `id`,`other`.`v` AS `v` from (`crm` join `other` on(`crm`.`id` = "
         "`other`.`id`))",
         true},
        {"a routine's body",
         "crm",
         "SELECT crm.z FROM crm JOIN other ON crm.id = other.id",
         {},
         "SELECT crm.z FROM crm JOIN other ON crm.id = other.id",
         true},
        {"an alias", "crm", "SELECT crm.z FROM al AS crm", {}, "SELECT crm.z FROM al AS crm", true},
        {"an alias in other letter case",
         "crm",
         "SELECT crm.z FROM al CRM",
         {},
         "SELECT crm.z FROM al CRM",
         true},
        {"all columns", "crm", "SELECT crm.* FROM crm", {}, "SELECT crm.* FROM crm", true},
        {"a common table expression",
         "crm",
         "WITH crm AS (SELECT 1 AS id) SELECT crm.id FROM crm",
         {},
         "WITH crm AS (SELECT 1 AS id) SELECT crm.id FROM crm",
         true},
        {"a derived table",
         "crm",
         "SELECT crm.id FROM (SELECT id FROM crm.t) crm",
         {},
         "SELECT crm.id FROM (SELECT id FROM t) crm",
         true},
        {"the table named with its database",
         "crm",
         "SELECT crm.crm.id, crm.f(crm.z), crm.crm.* FROM crm.crm",
         {},
         "SELECT crm.id, f(crm.z), crm.* FROM crm",
         true},
        {"as information_schema shows a view, every table with its database",
         "crm",
         "select `crm`.`crm`.`id` AS `id`,`crm`.`other`.`v` AS `v` from (`crm`.`crm` join `crm`.`other`)",
         {},
         "select `crm`.`id` AS `id`,`other`.`v` AS `v` from (`crm` join `other`)"},
        {"a table with a column list and a function",
         "crm",
         "INSERT INTO crm.log (what) SELECT crm.f (crm.id) FROM crm",
         {},
         "INSERT INTO log (what) SELECT f (crm.id) FROM crm",
         true},
        {"under ANSI_QUOTES", "crm", R"(SELECT "crm"."id" FROM "crm")", ansi,
         R"(SELECT "crm"."id" FROM "crm")", true},
        {"a statement's tables",
         "crm",
         "DELETE FROM crm.crm WHERE crm.id > (SELECT MAX(crm.z) FROM crm.other JOIN crm.al); UPDATE crm.crm "
         "SET "
         "crm.z = 0; CALL crm.p; TRUNCATE TABLE crm.other; LOCK TABLES crm.crm READ; INSERT INTO crm.log "
         "VALUES (1) "
         "ON DUPLICATE KEY UPDATE crm.z = 1",
         {},
         "DELETE FROM crm WHERE crm.id > (SELECT MAX(crm.z) FROM other JOIN al); UPDATE crm SET crm.z = 0; "
         "CALL p; "
         "TRUNCATE TABLE other; LOCK TABLES crm READ; INSERT INTO log VALUES (1) ON DUPLICATE KEY UPDATE "
         "crm.z = 1",
         true},
        {"FROM in a function and ON in a join take values",
         "crm",
         "SELECT EXTRACT(YEAR FROM crm.d), TRIM(BOTH ' ' FROM crm.s) FROM crm.crm JOIN other ON crm.id = "
         "other.id",
         {},
         "SELECT EXTRACT(YEAR FROM crm.d), TRIM(BOTH ' ' FROM crm.s) FROM crm JOIN other ON crm.id = "
         "other.id",
         true},
        {"no table or alias of that name",
         "crm",
         "SELECT crm.orders.id, crm.price(1) FROM crm.orders JOIN crm.other AS o ON o.id = crm.orders.id",
         {},
         "SELECT orders.id, price(1) FROM orders JOIN other AS o ON o.id = orders.id"},
    });
}

// In a trigger NEW and OLD are the rows: a database of that name keeps its qualifier there, and
// only there.
TEST(DatabaseQualifier, TriggersRowsAreTables) {
    ExpectCases({
        {"a trigger",
         "new",
         "SET new.a = (SELECT MAX(a) FROM new.t)",
         {},
         "SET new.a = (SELECT MAX(a) FROM t)",
         true,
         true},
        {"old in a trigger", "OLD", "SET @x = OLD.a + OLD.t.b", {}, "SET @x = OLD.a + t.b", true, true},
        {"a trigger's names",
         "hx",
         "CREATE DEFINER=`root`@`localhost` TRIGGER hx.trg BEFORE INSERT ON hx.hx FOR EACH ROW SET NEW.z = "
         "(SELECT MAX(hx.z) FROM hx.hx)",
         {},
         "CREATE DEFINER=`root`@`localhost` TRIGGER trg BEFORE INSERT ON hx FOR EACH ROW SET NEW.z = (SELECT "
         "MAX(hx.z) FROM hx)",
         true,
         true},
        {"a routine", "new", "SELECT new.t.a FROM new.t", {}, "SELECT t.a FROM t", false, false},
    });
}

// A routine names a table by the first of two names where it takes a column's type (TYPE OF t.c,
// t.c%TYPE) or a sequence's value (s.NEXTVAL), and the fields of a row variable after the INTO of
// a SELECT or a FETCH are no table: spelled like the database, such names keep every qualifier that
// may name them.
TEST(DatabaseQualifier, RoutinesNameTablesByTypesSequencesAndRows) {
    ExpectCases({
        {"a column's type",
         "crm",
         "BEGIN DECLARE v TYPE OF crm.z; SELECT v, crm.z FROM crm.t; END",
         {},
         "BEGIN DECLARE v TYPE OF crm.z; SELECT v, crm.z FROM t; END",
         true},
        {"a column's type with its database",
         "crm",
         "BEGIN DECLARE v TYPE OF crm.crm.z; SELECT v FROM crm.t; END",
         {},
         "BEGIN DECLARE v TYPE OF crm.z; SELECT v FROM t; END"},
        {"a column's type under the ORACLE mode",
         "crm",
         "AS v crm.z%TYPE; w crm.t.z %TYPE; BEGIN SELECT crm.z FROM crm.t; END",
         {},
         "AS v crm.z%TYPE; w t.z %TYPE; BEGIN SELECT crm.z FROM t; END",
         true},
        {"a row's type names the table with its database",
         "crm",
         "BEGIN DECLARE r ROW TYPE OF crm.t; DECLARE s TYPE OF t.z; SELECT crm.t.z FROM crm.t; END",
         {},
         "BEGIN DECLARE r ROW TYPE OF t; DECLARE s TYPE OF t.z; SELECT t.z FROM t; END"},
        {"a sequence's values",
         "crm",
         "SELECT crm.nextval, crm . CurrVal, crm.f(1), crm.t.id FROM crm.t",
         {},
         "SELECT crm.nextval, crm . CurrVal, f(1), t.id FROM t",
         true},
        {"a sequence's value with its database",
         "crm",
         "SELECT crm.s.CURRVAL, crm.x.NEXTVAL FROM dual",
         {},
         "SELECT s.CURRVAL, x.NEXTVAL FROM dual"},
        {"a sequence after NEXT VALUE FOR and PREVIOUS VALUE FOR, and in NEXTVAL(, LASTVAL(, SETVAL(",
         "crm",
         "SELECT NEXT VALUE FOR crm.crm, previous value for `crm` . crm, NEXTVAL(crm.crm), lastval( crm.crm "
         "), "
         "SETVAL(crm.s, 5), crm.x FROM dual",
         {},
         "SELECT NEXT VALUE FOR crm, previous value for crm, NEXTVAL(crm), lastval( crm ), SETVAL(s, 5), "
         "crm.x FROM dual",
         true},
        {"a row variable's fields after INTO",
         "crm",
         "BEGIN DECLARE crm ROW(a INT, b INT); SELECT a, b INTO crm.a, crm.b FROM crm.t; FETCH c INTO "
         "crm.a; INSERT INTO crm.t VALUES (crm.a); END",
         {},
         "BEGIN DECLARE crm ROW(a INT, b INT); SELECT a, b INTO crm.a, crm.b FROM t; FETCH c INTO crm.a; "
         "INSERT INTO t VALUES (crm.a); END",
         true},
    });
}

// Without its qualifier, a call of a stored function named like a built-in one ("shop.abs(") would
// reach the built-in function: the qualifier stays, or names the database the copy writes into.
TEST(DatabaseQualifier, ACallOfAFunctionNamedLikeABuiltInOneKeepsItsDatabase) {
    SQualifierRules rules;
    rules.builtIn = [](std::string_view name) { return name == "abs" || name == "ABS"; };
    const std::string text =
        "SELECT shop.abs(-1), shop . ABS (2), shop.price(3), abs(4), shop.abs.x FROM shop.t";
    SQualifiersRemoved removed = RemoveDatabaseQualifier(text, "shop", rules);
    EXPECT_EQ(removed.text, "SELECT shop.abs(-1), shop . ABS (2), price(3), abs(4), abs.x FROM t");
    EXPECT_TRUE(removed.keptBeforeBuiltIn);
    EXPECT_FALSE(removed.keptAmbiguous);

    rules.targetQualifier = "`copy`.";
    removed = RemoveDatabaseQualifier(text, "shop", rules);
    EXPECT_EQ(removed.text, "SELECT `copy`.abs(-1), `copy`.ABS (2), price(3), abs(4), abs.x FROM t");
    EXPECT_FALSE(removed.keptBeforeBuiltIn);
}

// Of three names, a call of a routine of a package ("shop.pk.f(", "CALL shop.pk.p", the statement
// "shop.pk.p;") would name the database pk without its qualifier: the qualifier stays, or names the
// database the copy writes into, while a column's three names lose theirs.
TEST(DatabaseQualifier, ACallOfAPackagesRoutineKeepsItsDatabase) {
    ExpectKeptOrRenamed({},
                        "BEGIN CALL `shop`.`pk`.`p`(); SELECT `shop`.`pk`.`f`(21), shop.t.c FROM shop.t; "
                        "shop.pk.p; IF x THEN shop . pk.p; END IF; SET y = shop.t.c; END",
                        "BEGIN CALL `shop`.`pk`.`p`(); SELECT `shop`.`pk`.`f`(21), t.c FROM t; "
                        "shop.pk.p; IF x THEN shop . pk.p; END IF; SET y = t.c; END",
                        "BEGIN CALL `copy`.`pk`.`p`(); SELECT `copy`.`pk`.`f`(21), t.c FROM t; "
                        "`copy`.pk.p; IF x THEN `copy`.pk.p; END IF; SET y = t.c; END");
}

// In a package's text a call without the qualifier may reach a routine of the package named like
// one of the database ("shop.zl(0)" against the package's own zl): no qualifier of the database
// goes there; one that may name a table or an alias stays as it is.
TEST(DatabaseQualifier, APackagesTextKeepsEveryQualifierOfItsDatabase) {
    SQualifierRules rules;
    rules.packageText = true;
    const std::string text = "AS FUNCTION f RETURN INT AS BEGIN RETURN shop.zl(0); END; PROCEDURE g AS "
                             "BEGIN shop.pr; SELECT shop.t.c FROM shop.t; END; END";
    ExpectKeptOrRenamed(rules, text, text,
                        "AS FUNCTION f RETURN INT AS BEGIN RETURN `copy`.zl(0); END; PROCEDURE g AS "
                        "BEGIN `copy`.pr; SELECT `copy`.t.c FROM `copy`.t; END; END");

    rules.targetQualifier = "`copy`.";
    const SQualifiersRemoved removed =
        RemoveDatabaseQualifier("AS BEGIN SELECT shop.id FROM t AS shop; END", "shop", rules);
    EXPECT_EQ(removed.text, "AS BEGIN SELECT shop.id FROM t AS shop; END");
    EXPECT_TRUE(removed.keptAmbiguous);
    EXPECT_FALSE(removed.keptBeforeRoutine);
}

TEST(DatabaseQualifier, WarningsNameTheObject) {
    EXPECT_EQ(KeptQualifierWarning(EDefinitionKind::Procedure, "report", "crm"),
              "The stored procedure report keeps the qualifier crm in its definition, where it may name a "
              "table or an alias as well as the database: replayed into a database of another name, it may "
              "still refer to the database crm.");
    EXPECT_EQ(
        KeptCallQualifierWarning(EDefinitionKind::View, "v", "crm"),
        "The view v keeps the qualifier crm before a call of a stored function named like a function "
        "the server has built in: replayed into a database of another name, it still calls the function "
        "of the database crm.");
    EXPECT_EQ(KeptRoutineQualifierWarning(EDefinitionKind::PackageBody, "pk", "crm"),
              "The package body pk keeps the qualifier crm in its definition, where taking it off may change "
              "which routine is called: replayed into a database of another name, it still refers to the "
              "database crm.");
}
