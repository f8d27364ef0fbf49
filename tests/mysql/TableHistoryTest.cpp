// What a dump does with the history of a table, by the table's versioning and the servers' versions.

#include "mysql/TableHistory.h"

#include <gtest/gtest.h>

namespace {

// As the largest unsigned long, it passes every version threshold that DecideHistoryKeep applies
// to the destination.
constexpr unsigned long kFile = ~0UL; // a file reaches every version

// A versioned table's history. transactionPrecise marks a table whose history every case here
// leaves out.
STableHistory Versioned(bool transactionPrecise = false) {
    STableHistory history;
    history.versioned = true;
    history.transactionPrecise = transactionPrecise;
    return history;
}

} // namespace

// The cases show the reasons winning in this order: no versioning, then transaction-precise, then
// REPLACE rows. After that the source is checked before the destination, so 100600 onto 100600
// reports the old source. A source and destination both at 101100 or above keep the history.
TEST(TableHistory, KeptWhereBothServersTakeItElseLeftOutWithItsReason) {
    const struct {
        const char* name;
        STableHistory history;
        unsigned long source;
        unsigned long destination;
        EHistoryKeep keep;
        bool replaces = false; // the rows are written as REPLACE
    } cases[] = {
        {"no versioning", STableHistory(), 101119, kFile, EHistoryKeep::kNone},
        {"no versioning, old destination", STableHistory(), 101119, 100600, EHistoryKeep::kNone},
        {"into a file", Versioned(), 101119, kFile, EHistoryKeep::kKeep},
        {"from 10.11.0 into a file", Versioned(), 101100, kFile, EHistoryKeep::kKeep},
        {"from 10.11 onto 10.11", Versioned(), 101100, 101100, EHistoryKeep::kKeep},
        {"onto 10.10", Versioned(), 101119, 101099, EHistoryKeep::kOldDestination},
        {"onto a MySQL server", Versioned(), 101119, 80036, EHistoryKeep::kOldDestination},
        {"from 10.10 into a file", Versioned(), 101099, kFile, EHistoryKeep::kOldSource},
        {"from 10.6 onto 10.11", Versioned(), 100600, 101119, EHistoryKeep::kOldSource},
        {"from 10.6 onto 10.6", Versioned(), 100600, 100600, EHistoryKeep::kOldSource},
        {"transaction-precise into a file", Versioned(true), 101119, kFile,
         EHistoryKeep::kTransactionPrecise},
        {"transaction-precise onto 10.10", Versioned(true), 101119, 101000,
         EHistoryKeep::kTransactionPrecise},
        {"as REPLACE into a file", Versioned(), 101119, kFile, EHistoryKeep::kReplaced, true},
        {"as REPLACE onto 10.11", Versioned(), 101119, 101100, EHistoryKeep::kReplaced, true},
        {"as REPLACE, transaction-precise", Versioned(true), 101119, kFile, EHistoryKeep::kTransactionPrecise,
         true},
        {"as REPLACE, no versioning", STableHistory(), 101119, kFile, EHistoryKeep::kNone, true},
    };
    // Each case gives the source and destination versions and whether the rows go out as REPLACE.
    for (const auto& c : cases)
        EXPECT_EQ(DecideHistoryKeep(c.history, c.source, c.destination, c.replaces), c.keep) << c.name;
}

// AddPeriodColumns appends the row start and end columns after * or after the listed columns. It
// uses the implicit ROW_START and ROW_END, or the table's own period column names, quoted with
// backticks doubled. The INSERT then names its columns in every case. asFloat grows by two entries
// only when it already had entries, so 2 becomes 4 and 1 becomes 3, while the * case stays at 0.
TEST(TableHistory, PeriodColumnsAreReadAndNamedAfterTheTablesColumns) {
    STableHistory implicit = Versioned();
    STableHistory named = Versioned();
    named.rowStart = "start at";
    named.rowEnd = "end`at";
    const struct {
        const char* name;
        SRowsSelect select;
        STableHistory history;
        std::string list;
        std::size_t asFloat; // entries, by column of the result
    } cases[] = {
        {"implicit, every column read by *", SRowsSelect(), implicit, "*,ROW_START,ROW_END", 0},
        {"implicit, a FLOAT", SRowsSelect{"`id`,`f`+0e0 AS `f`", false, {false, true}}, implicit,
         "`id`,`f`+0e0 AS `f`,ROW_START,ROW_END", 4},
        {"named", SRowsSelect{"`id`", true, {false}}, named, "`id`,`start at`,`end``at`", 3},
    };
    // Each case is copied, because the array is const and AddPeriodColumns changes the select in
    // place.
    for (auto c : cases) {
        AddPeriodColumns(c.select, c.history, 1);
        EXPECT_EQ(c.select.list, c.list) << c.name;
        EXPECT_TRUE(c.select.nameColumns) << c.name;
        EXPECT_EQ(c.select.asFloat.size(), c.asFloat) << c.name;
    }
}
