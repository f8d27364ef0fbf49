#include "mysql/OrderViewsByUse.h"

#include "support/FakeSqlConnection.h"

#include <gtest/gtest.h>

using testsupport::FakeField;
using testsupport::FakeResult;
using testsupport::FakeSqlConnection;
using Names = std::vector<std::string>;

TEST(NamesUsedInDatabase, FindsTheDatabasesNamesOutsideStrings) {
    struct Case {
        const char* definition;
        std::set<std::string> expected;
    } cases[] = {
        {"select `d`.`b`.`id` AS `id` from `d`.`b`", {"b"}},
        {"select `x`.`id` AS `id` from (`d`.`v 1` `x` join `d`.`t``q` `y`)", {"v 1", "t`q"}},
        {"select `e`.`b`.`id` AS `id` from `e`.`b`", {}},                // another database
        {"select 'it''s `d`.`s`' AS `a`,\"`d`.`s2`\" AS `b`", {}},       // in string literals
        {"select 'a\\'`d`.`s`' AS `a` from `d`.`after`", {"after"}},     // an escaped quote
        {"select `d`.`f`(1) AS `x`, `dd`.`g` from `d`.`t`", {"f", "t"}}, // functions count, too
        {"select `d`.", {}},                                             // cut short
        {"select `d`.`unterminated", {"unterminated"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesUsedInDatabase(c.definition, "d"), c.expected) << c.definition;
}

namespace {

FakeResult Definitions(const std::vector<std::pair<std::string, std::string>>& views) {
    FakeResult result;
    result.fields = {FakeField("TABLE_NAME"), FakeField("VIEW_DEFINITION")};
    for (const auto& [name, definition] : views)
        result.rows.push_back({name, definition});
    return result;
}

} // namespace

TEST(OrderViewsByUse, EachViewComesAfterTheViewsItUses) {
    FakeSqlConnection source;
    source.Answer("SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS",
                  Definitions({{"a_top", "select * from `d`.`c_mid` join `d`.`b_base`"},
                               {"b_base", "select * from `d`.`t`"},
                               {"c_mid", "select * from `d`.`b_base`"},
                               {"d_alone", "select 1"},
                               {"e_loop", "select * from `d`.`f_loop`"},
                               {"f_loop", "select * from `d`.`e_loop`"}}));
    EXPECT_EQ(OrderViewsByUse(source, "d", {"a_top", "b_base", "c_mid", "d_alone"}),
              (Names{"b_base", "c_mid", "a_top", "d_alone"}));
    // Only the given views are ordered; a view not given is not added.
    EXPECT_EQ(OrderViewsByUse(source, "d", {"a_top", "d_alone", "b_base"}),
              (Names{"b_base", "a_top", "d_alone"}));
    // A circle (only possible in what a text seems to name) ends where it closes.
    EXPECT_EQ(OrderViewsByUse(source, "d", {"f_loop", "e_loop"}), (Names{"e_loop", "f_loop"}));
    ASSERT_EQ(source.SentStartingWith("SELECT TABLE_NAME").size(), 3u);
    EXPECT_EQ(source.SentStartingWith("SELECT TABLE_NAME")[0],
              "SELECT TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE TABLE_SCHEMA = 'd'");

    // Definitions that cannot be read keep the list order.
    FakeSqlConnection refusing;
    refusing.Refuse("SELECT TABLE_NAME");
    EXPECT_EQ(OrderViewsByUse(refusing, "d", {"a_top", "b_base"}), (Names{"a_top", "b_base"}));
}
