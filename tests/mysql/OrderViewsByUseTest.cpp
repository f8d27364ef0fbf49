#include "mysql/OrderViewsByUse.h"

#include "support/FakeSqlConnection.h"

#include <gtest/gtest.h>

using testsupport::FakeField;
using testsupport::FakeResult;
using testsupport::FakeSqlConnection;
using Names = std::vector<SObjectName>;

TEST(NamesUsed, FindsTheQualifiedNamesOutsideStringsAndComments) {
    struct Case {
        const char* definition;
        std::set<SObjectName> expected;
    } cases[] = {
        {"select `d`.`b`.`id` AS `id` from `d`.`b`", {{"d", "b"}}},
        {"select `x`.`id` AS `id` from (`d`.`v 1` `x` join `d`.`t``q` `y`)",
         {{"x", "id"}, {"d", "v 1"}, {"d", "t`q"}}},
        {"select `e`.`b`.`id` AS `id` from `e`.`b`", {{"e", "b"}}},         // another database
        {"select 'it''s `d`.`s`' AS `a`,\"`d`.`s2`\" AS `b`", {}},          // in string literals
        {"select 'a\\'`d`.`s`' AS `a` from `d`.`after`", {{"d", "after"}}}, // an escaped quote
        {"select `d`.`f`(1) AS `x`, `dd`.`g` from `d`.`t`", {{"d", "f"}, {"dd", "g"}, {"d", "t"}}},
        {"select /* `d`.`c` */ 1 from `d` . `t` -- `d`.`l`\n", {{"d", "t"}}}, // comments, blanks
        {"select `d`.", {}},                                                  // cut short
        {"select `d`.`unterminated", {{"d", "unterminated"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesUsed(c.definition), c.expected) << c.definition;
}

namespace {

FakeResult Definitions(const std::vector<std::tuple<std::string, std::string, std::string>>& views) {
    FakeResult result;
    result.fields = {FakeField("TABLE_SCHEMA"), FakeField("TABLE_NAME"), FakeField("VIEW_DEFINITION")};
    for (const auto& [database, name, definition] : views)
        result.rows.push_back({database, name, definition});
    return result;
}

} // namespace

TEST(OrderViewsByUse, EachViewComesAfterTheViewsItUses) {
    FakeSqlConnection source;
    source.Answer("SELECT TABLE_SCHEMA, TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS",
                  Definitions({{"d", "a_top", "select * from `d`.`c_mid` join `d`.`b_base`"},
                               {"d", "b_base", "select * from `d`.`t`"},
                               {"d", "c_mid", "select * from `d`.`b_base`"},
                               {"d", "d_alone", "select 1"},
                               {"d", "e_loop", "select * from `d`.`f_loop`"},
                               {"d", "f_loop", "select * from `d`.`e_loop`"}}));
    EXPECT_EQ(OrderViewsByUse(source, {{"d", "a_top"}, {"d", "b_base"}, {"d", "c_mid"}, {"d", "d_alone"}}),
              (Names{{"d", "b_base"}, {"d", "c_mid"}, {"d", "a_top"}, {"d", "d_alone"}}));
    // Only the given views are ordered; a view not given is not added.
    EXPECT_EQ(OrderViewsByUse(source, {{"d", "a_top"}, {"d", "d_alone"}, {"d", "b_base"}}),
              (Names{{"d", "b_base"}, {"d", "a_top"}, {"d", "d_alone"}}));
    // A circle (only possible in what a text seems to name) ends where it closes.
    EXPECT_EQ(OrderViewsByUse(source, {{"d", "f_loop"}, {"d", "e_loop"}}),
              (Names{{"d", "e_loop"}, {"d", "f_loop"}}));
    ASSERT_EQ(source.SentStartingWith("SELECT TABLE_SCHEMA").size(), 3u);
    EXPECT_EQ(source.SentStartingWith("SELECT TABLE_SCHEMA")[0],
              "SELECT TABLE_SCHEMA, TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE "
              "TABLE_SCHEMA IN ('d')");

    // Definitions that cannot be read keep the list order.
    FakeSqlConnection refusing;
    refusing.Refuse("SELECT TABLE_SCHEMA");
    EXPECT_EQ(OrderViewsByUse(refusing, {{"d", "a_top"}, {"d", "b_base"}}),
              (Names{{"d", "a_top"}, {"d", "b_base"}}));
    // No views, no question.
    EXPECT_EQ(OrderViewsByUse(refusing, {}), Names());
    EXPECT_EQ(refusing.SentStartingWith("SELECT TABLE_SCHEMA").size(), 1u);
}

// A view may use a view of another database: the order goes across databases, and a view of one
// database is not taken for the view of the same name of another.
TEST(OrderViewsByUse, ViewsOfOtherDatabasesComeFirstWhenUsed) {
    FakeSqlConnection source;
    source.Answer("SELECT TABLE_SCHEMA, TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS",
                  Definitions({{"reports", "daily", "select * from `app`.`open_orders`"},
                               {"reports", "v", "select 1"},
                               {"app", "open_orders", "select * from `app`.`orders`"},
                               {"app", "v", "select * from `reports`.`v`"}}));
    EXPECT_EQ(OrderViewsByUse(source,
                              {{"reports", "daily"}, {"reports", "v"}, {"app", "open_orders"}, {"app", "v"}}),
              (Names{{"app", "open_orders"}, {"reports", "daily"}, {"reports", "v"}, {"app", "v"}}));
    EXPECT_EQ(source.SentStartingWith("SELECT TABLE_SCHEMA")[0],
              "SELECT TABLE_SCHEMA, TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE "
              "TABLE_SCHEMA IN ('app', 'reports')");
}
