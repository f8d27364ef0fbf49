// What the dump makes of a table's columns: the kinds SHOW COLUMNS tells, the select list and the
// text of FLOAT values.

#include "mysql/FloatText.h"
#include "mysql/SRowsSelect.h"

#include <gtest/gtest.h>

namespace {

// Builds a column as SHOW COLUMNS would report it. Only name, type and extra are set, and the
// other fields keep their defaults.
STableColumn Column(const std::string& name, const std::string& type, const std::string& extra = "") {
    STableColumn column;
    column.name = name;
    column.type = type;
    column.extra = extra;
    return column;
}

} // namespace

// The kinds come from the text alone. VIRTUAL, STORED GENERATED or PERSISTENT in extra mark a
// generated column, but DEFAULT_GENERATED does not. INVISIBLE may share extra with them. FLOAT
// counts only as a whole word at the start of the type, in any case and after leading spaces, so
// double and floaty do not.
TEST(TableColumns, KindsFromTheTypeAndExtraTexts) {
    struct Case {
        std::string type, extra;
        bool generated, invisible, isFloat;
    } cases[] = {
        {"int(11)", "", false, false, false},
        {"int(11)", "auto_increment", false, false, false},
        {"int(11)", "VIRTUAL GENERATED", true, false, false},
        {"int(11)", "STORED GENERATED", true, false, false},
        {"int(11)", "PERSISTENT", true, false, false},
        {"int(11)", "VIRTUAL", true, false, false},
        {"timestamp(6)", "STORED GENERATED, INVISIBLE", true, true, false},
        {"int(11)", "INVISIBLE", false, true, false},
        {"datetime", "DEFAULT_GENERATED on update CURRENT_TIMESTAMP", false, false, false},
        {"datetime", "on update current_timestamp()", false, false, false},
        {"float", "", false, false, true},
        {"FLOAT(7,4) unsigned zerofill", "", false, false, true},
        {" float unsigned", "INVISIBLE", false, true, true},
        {"double", "", false, false, false},
        {"floaty", "", false, false, false},
    };
    for (const Case& c : cases) {
        const STableColumn column = Column("c", c.type, c.extra);
        EXPECT_EQ(column.IsGenerated(), c.generated) << c.type << " " << c.extra;
        EXPECT_EQ(column.IsInvisible(), c.invisible) << c.type << " " << c.extra;
        EXPECT_EQ(column.IsFloat(), c.isFloat) << c.type << " " << c.extra;
    }
}

// PlanRowsSelect keeps SELECT * while every column is read plainly. Otherwise it lists each read
// column, leaves generated ones out, doubles backticks in quoted names, and reads a FLOAT as
// name+0e0 AS name. Invisible or left-out columns make the INSERT name its columns, while a FLOAT
// alone does not.
TEST(TableColumns, SelectListOfEachKindOfTable) {
    struct Case {
        const char* what;
        std::vector<STableColumn> columns;
        // With 1 names are wrapped in backticks; with 0 they are left bare.
        int quote;
        std::string list;
        bool nameColumns;
        // asFloat has one entry for each listed column and is empty when the list is *.
        std::vector<bool> asFloat;
    } cases[] = {
        {"plain columns keep SELECT *",
         {Column("id", "int(11)", "auto_increment"), Column("d", "double")},
         1,
         "*",
         false,
         {}},
        {"an invisible column is read and named",
         {Column("id", "int(11)"), Column("h", "int(11)", "INVISIBLE")},
         1,
         "`id`,`h`",
         true,
         {false, false}},
        {"generated columns are neither read nor named",
         {Column("a", "int(11)", "VIRTUAL GENERATED"), Column("b", "int(11)"),
          Column("c", "int(11)", "STORED GENERATED")},
         1,
         "`b`",
         true,
         {false}},
        {"a FLOAT is read as a DOUBLE under its own name, the INSERT names nothing",
         {Column("id", "int(11)"), Column("f`x", "float(7,4) unsigned")},
         1,
         "`id`,`f``x`+0e0 AS `f``x`",
         false,
         {false, true}},
        {"unquoted names",
         {Column("f", "float"), Column("h", "int(11)", "INVISIBLE")},
         0,
         "f+0e0 AS f,h",
         true,
         {true, false}},
    };
    for (const Case& c : cases) {
        const SRowsSelect select = PlanRowsSelect(c.columns, c.quote);
        EXPECT_EQ(select.list, c.list) << c.what;
        EXPECT_EQ(select.nameColumns, c.nameColumns) << c.what;
        EXPECT_EQ(select.asFloat, c.asFloat) << c.what;
    }
}

// AppendFloatText appends the shortest decimal that reads back as the same FLOAT, so
// 1.100000023841858 becomes 1.1. At the top of the FLOAT range it keeps the exact text instead.
// For text that is out of range, infinite, NaN, partly numeric or empty, it appends nothing and
// returns false.
TEST(TableColumns, FloatTextIsTheShortestThatGivesBackTheSameFloat) {
    struct Case {
        std::string doubleText;
        std::string written; // empty: nothing appended, false returned
    } cases[] = {
        {"1.100000023841858", "1.1"},
        {"0.10000000149011612", "0.1"},
        {"-0.5", "-0.5"},
        {"0", "0"},
        {"-0", "-0"},
        {"16777216", "16777216"},
        {"123.45670318603516", "123.4567"},
        {"-1.1754943508222875e-38", "-1.1754944e-38"},
        {"1.401298464324817e-45", "1e-45"},
        // The shortest text of the largest FLOAT reads beyond the FLOAT range: the exact text.
        {"3.4028234663852886e38", "3.4028234663852886e+38"},
        {"-3.4028234663852886e38", "-3.4028234663852886e+38"},
        {"1e300", ""},
        {"inf", ""},
        {"nan", ""},
        {"12abc", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The leading parenthesis shows that the text is appended to what out already holds, and
        // that a failure leaves out unchanged.
        std::string out = "(";
        EXPECT_EQ(AppendFloatText(out, c.doubleText), !c.written.empty()) << c.doubleText;
        EXPECT_EQ(out, "(" + c.written) << c.doubleText;
    }
}
