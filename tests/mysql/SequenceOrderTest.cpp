// Where the walk of the dump order writes a sequence that a column default calls, as a table of
// cases: before the table, with a later database, or not at all.

#include "mysql/SequenceOrder.h"

#include "RecordingDumpWalk.h"

#include <gtest/gtest.h>

using testsupport::ChosenDatabase;

TEST(SequenceOrder, WhereTheSequenceADefaultCallsIsWritten) {
    // The walk writes "early", "own" and "late", in that order; "off" is listed but not chosen.
    SDatabaseInfo off = ChosenDatabase("off", {{"s", TableType::Table}});
    off.SELECTED = Selected::NotChosen;
    SDatabaseInfo own = ChosenDatabase("own", {{"t", TableType::Table}, {"s", TableType::Table}});
    own.TABLES.push_back(ChosenDatabase("own", {{"unchosen", TableType::Table}}).TABLES[0]);
    own.TABLES.back().SELECTED = Selected::NotChosen;
    const DumpedDatabases dumped({ChosenDatabase("early", {{"s", TableType::Table}}), off, own,
                                  ChosenDatabase("late", {{"s", TableType::Table}})});
    const struct {
        SObjectName sequence;
        ESequenceCall order;
    } cases[] = {
        {{"own", "s"}, ESequenceCall::kBefore},            // its own database's sequences come first
        {{"early", "s"}, ESequenceCall::kBefore},          // an earlier database's
        {{"late", "s"}, ESequenceCall::kLater},            // a later database's
        {{"own", "unchosen"}, ESequenceCall::kNotWritten}, // not chosen in its own database
        {{"late", "other"}, ESequenceCall::kNotWritten},   // not listed in a later database
        {{"off", "s"}, ESequenceCall::kNotWritten},        // of a database not chosen
        {{"elsewhere", "s"}, ESequenceCall::kNotWritten},  // of a database not listed
    };
    for (const auto& c : cases)
        EXPECT_EQ(SequenceCallOrder(dumped, "own", c.sequence), c.order)
            << c.sequence.database << "." << c.sequence.name;
}
