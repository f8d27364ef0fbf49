// The DATABASE.TABLE of dorvane-run's --table, bare or in back-quotes, as one table of cases.

#include "cli/ExportTableName.h"

#include <gtest/gtest.h>

#include <string>

// A doubled back-quote inside a quoted name stands for one back-quote, so "`a``b`" reads as a`b.
// An empty quoted name, a missing dot or side, or text after a closing quote is refused.
TEST(ExportTableName, BareAndBackQuotedNames) {
    const struct {
        std::string text;
        bool read;
        std::string database, table;
    } cases[] = {
        {"shop.orders", true, "shop", "orders"},
        {"shop.or.ders", true, "shop", "or.ders"}, // a bare database name ends at the first dot
        {"`my.db`.orders", true, "my.db", "orders"},
        {"`my.db`.`or.ders`", true, "my.db", "or.ders"},
        {"shop.`orders`", true, "shop", "orders"},
        {"`a``b`.`c``d```", true, "a`b", "c`d`"},
        {"`shop`.", false, "", ""},
        {"shop", false, "", ""},
        {".orders", false, "", ""},
        {"shop.", false, "", ""},
        {"``.orders", false, "", ""},
        {"`my.db.orders", false, "", ""},
        {"`my.db`orders", false, "", ""},
        {"`my.db`.`orders`x", false, "", ""},
        {"`my.db`.`orders", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string database, table;
        EXPECT_EQ(ReadExportTableName(c.text, database, table), c.read);
        // Refused cases check only the return value, so whatever the reader leaves in database and
        // table then is not part of the rule.
        if (c.read) {
            EXPECT_EQ(database, c.database);
            EXPECT_EQ(table, c.table);
        }
    }
}
