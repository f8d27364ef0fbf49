/*
 * Checks how views are put in an order where each comes after the views it uses. NamesUsed reads a
 * definition and collects the backquoted database.name pairs outside strings and comments.
 * OrderViewsByUse asks information_schema.VIEWS for the definitions of the given views' databases
 * in one query, turns them into uses, and hands them with the list to OrderByUse.
 * ReadingLaterDatabases uses the same uses to find views that read a database written after their
 * own.
 */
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

// Builds the fake answer of the definitions query: one row per view, with the columns the query
// selects.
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
    // a_top uses c_mid and b_base, and c_mid uses b_base. So b_base comes first, then c_mid, then
    // a_top. d_alone uses nothing and keeps its place after them.
    EXPECT_EQ(OrderViewsByUse(source, {{"d", "a_top"}, {"d", "b_base"}, {"d", "c_mid"}, {"d", "d_alone"}}),
              (Names{{"d", "b_base"}, {"d", "c_mid"}, {"d", "a_top"}, {"d", "d_alone"}}));
    // Only the given views are ordered; a view not given is not added.
    EXPECT_EQ(OrderViewsByUse(source, {{"d", "a_top"}, {"d", "d_alone"}, {"d", "b_base"}}),
              (Names{{"d", "b_base"}, {"d", "a_top"}, {"d", "d_alone"}}));
    // A circle (only possible in what a text seems to name) ends where it closes.
    EXPECT_EQ(OrderViewsByUse(source, {{"d", "f_loop"}, {"d", "e_loop"}}),
              (Names{{"d", "e_loop"}, {"d", "f_loop"}}));
    // Each of the three calls sends one query, filtered to the databases of its given views.
    ASSERT_EQ(source.SentStartingWith("SELECT TABLE_SCHEMA").size(), 3u);
    EXPECT_EQ(source.SentStartingWith("SELECT TABLE_SCHEMA")[0],
              "SELECT TABLE_SCHEMA, TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE "
              "TABLE_SCHEMA IN ('d')");

    // Definitions that cannot be read keep the list order.
    FakeSqlConnection refusing;
    refusing.Refuse("SELECT TABLE_SCHEMA");
    // When the query is refused, the list comes back unchanged.
    EXPECT_EQ(OrderViewsByUse(refusing, {{"d", "a_top"}, {"d", "b_base"}}),
              (Names{{"d", "a_top"}, {"d", "b_base"}}));
    // No views, no question.
    EXPECT_EQ(OrderViewsByUse(refusing, {}), Names());
    // The empty list sends no query, so the count stays at the one from the refused call.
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
    // reports.daily uses app.open_orders, which is placed first; app.orders is not given and is
    // left out. reports.v uses nothing. app.v uses reports.v, which is already placed, so it comes
    // last. The same name v in two databases stays two views.
    EXPECT_EQ(OrderViewsByUse(source,
                              {{"reports", "daily"}, {"reports", "v"}, {"app", "open_orders"}, {"app", "v"}}),
              (Names{{"app", "open_orders"}, {"reports", "daily"}, {"reports", "v"}, {"app", "v"}}));
    // The IN list holds each database once, in name order, whatever the order of the given views.
    EXPECT_EQ(source.SentStartingWith("SELECT TABLE_SCHEMA")[0],
              "SELECT TABLE_SCHEMA, TABLE_NAME, VIEW_DEFINITION FROM information_schema.VIEWS WHERE "
              "TABLE_SCHEMA IN ('app', 'reports')");
}

// The order by use, as a table of cases: each view after the views of the list it uses, depth first
// in list order, the list order kept otherwise.
TEST(OrderByUse, EachViewAfterTheViewsOfTheListItUses) {
    const ViewUses uses = {
        {{"d", "top"}, {{"d", "mid"}, {"d", "base"}, {"d", "t"}}},
        {{"d", "mid"}, {{"d", "base"}}},
        {{"d", "base"}, {{"d", "t"}}},
        {{"d", "loop1"}, {{"d", "loop2"}}},
        {{"d", "loop2"}, {{"d", "loop1"}}},
        {{"e", "base"}, {{"d", "top"}}}, // a view of another database of the same name
        {{"d", "self"}, {{"d", "self"}}},
    };
    // e.base uses d.top, which pulls in d.mid and d.base first. The result is base, mid, top and
    // then e.base, so e.base is never taken for d.base. loop1 first visits loop2, whose use of
    // loop1 stops at the open visit, so loop2 comes first. A view using itself appears once.
    const struct {
        const char* name;
        Names views;
        Names ordered;
    } cases[] = {
        {"no views", {}, {}},
        {"uses none", {{"d", "base"}, {"d", "alone"}}, {{"d", "base"}, {"d", "alone"}}},
        {"a chain given top first",
         {{"d", "top"}, {"d", "mid"}, {"d", "base"}},
         {{"d", "base"}, {"d", "mid"}, {"d", "top"}}},
        {"the uses of the list in list order",
         {{"d", "top"}, {"d", "base"}, {"d", "mid"}},
         {{"d", "base"}, {"d", "mid"}, {"d", "top"}}},
        {"a used view not in the list is not added",
         {{"d", "top"}, {"d", "base"}},
         {{"d", "base"}, {"d", "top"}}},
        {"a view without its uses keeps its place",
         {{"d", "unknown"}, {"d", "base"}},
         {{"d", "unknown"}, {"d", "base"}}},
        {"a circle ends where it closes", {{"d", "loop1"}, {"d", "loop2"}}, {{"d", "loop2"}, {"d", "loop1"}}},
        {"a view using itself", {{"d", "self"}}, {{"d", "self"}}},
        {"a view of another database of the same name is another view",
         {{"e", "base"}, {"d", "base"}, {"d", "top"}, {"d", "mid"}},
         {
             {"d", "base"},
             {"d", "mid"},
             {"d", "top"},
             {"e", "base"},
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderByUse(c.views, uses), c.ordered) << c.name;
}

// The views that read a database whose file comes after their own, as a table of cases.
TEST(ReadingLaterDatabases, TheViewsReadingADatabaseWrittenAfterTheirOwn) {
    const ViewUses uses = {
        {{"a", "reads_b"}, {{"b", "t"}}},
        {{"a", "reads_b_and_c"}, {{"c", "t"}, {"b", "v"}, {"b", "t"}, {"a", "t"}}},
        {{"b", "reads_a"}, {{"a", "t"}}},
        {{"c", "reads_outside"}, {{"x", "t"}}},
        {{"x", "reads_b"}, {{"b", "t"}}},
    };
    // The dump writes databases a, b and c in this order; x is not among them.
    const std::vector<std::string> databases = {"a", "b", "c"};
    const struct {
        const char* name;
        Names views;
        // reads_b_and_c uses c, b twice and a, yet it is reported once for b and once for c, in
        // that order. A is its own database, and a view reading an earlier database is not
        // reported. Databases outside the list, views of such databases and views without known
        // uses give nothing. Results follow the order of the given views.
        std::vector<std::pair<SObjectName, std::string>> found;
    } cases[] = {
        {"a later database", {{"a", "reads_b"}}, {{{"a", "reads_b"}, "b"}}},
        {"each later database once, by name",
         {{"a", "reads_b_and_c"}},
         {{{"a", "reads_b_and_c"}, "b"}, {{"a", "reads_b_and_c"}, "c"}}},
        {"an earlier database", {{"b", "reads_a"}}, {}},
        {"a database not written", {{"c", "reads_outside"}}, {}},
        {"a view of a database not written", {{"x", "reads_b"}}, {}},
        {"a view whose definition is not known", {{"a", "unknown"}}, {}},
        {"in the views' order",
         {{"b", "reads_a"}, {"a", "reads_b"}, {"a", "reads_b_and_c"}},
         {{{"a", "reads_b"}, "b"}, {{"a", "reads_b_and_c"}, "b"}, {{"a", "reads_b_and_c"}, "c"}}},
    };
    // Each result's view and database are gathered as pairs, so the whole sequence is compared at
    // once.
    for (const auto& c : cases) {
        std::vector<std::pair<SObjectName, std::string>> found;
        for (const SViewReadingLater& view : ReadingLaterDatabases(c.views, uses, databases))
            found.push_back({view.view, view.database});
        EXPECT_EQ(found, c.found) << c.name;
    }
}
