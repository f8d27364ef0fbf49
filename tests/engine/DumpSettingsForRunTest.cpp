// The one place that makes a run's dump settings: what it takes from the run, and the rules it
// applies for the sink and the servers' versions.

#include "engine/DumpSettingsForRun.h"
#include "engine/CTaskRunLog.h"
#include "mysql/DumpLayout.h"

#include "support/FakeSqlConnection.h"

#include <gtest/gtest.h>

using testsupport::FakeSqlConnection;

namespace {

// The rules of the sink and the versions, as a table: the line end and the quote flag follow the
// options only into a file, and a server below 4.1.0 on either side switches SET NAMES and the
// binary SHOW CREATE texts off.
TEST(DumpSettingsForRun, LineEndQuotesAndCharacterSetsFollowTheSinkAndTheVersions) {
    enum class Sink { File, Connection };
    const struct Case {
        const char* name;
        Sink sink;
        std::uint8_t lineReturn, quoteNames;
        unsigned long sourceVersion, destinationVersion;
        const char* lineEnd;
        int quote;
        int binary;
        std::uint8_t addSetNames;
    } cases[] = {
        {"file, defaults", Sink::File, 0, 1, 101100, 0, "\r\n", 1, 1, 1},
        {"file, line feeds, plain names", Sink::File, 1, 0, 101100, 0, "\n", 0, 1, 1},
        {"connection, line feeds, plain names", Sink::Connection, 1, 0, 101100, 101100, "\r\n", 1, 1, 1},
        {"file from a server before character sets", Sink::File, 0, 1, 40012, 0, "\r\n", 1, 0, 0},
        {"connection from a server before character sets", Sink::Connection, 0, 1, 40012, 101100, "\r\n", 1,
         0, 0},
        {"connection to a server before character sets", Sink::Connection, 0, 1, 101100, 40012, "\r\n", 1, 0,
         0},
        {"both at character sets", Sink::Connection, 0, 1, 40100, 40100, "\r\n", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSqlConnection source(c.sourceVersion, "source " + std::to_string(c.sourceVersion));
        FakeSqlConnection destination(c.destinationVersion);
        CDumpFile file;
        CTaskItem task;
        CTaskRunLog log(task);
        SDumpRun run;
        run.options.USE_LINE_RETURN = c.lineReturn;
        run.options.QUOTE_NAMES = c.quoteNames;
        const bool toFile = c.sink == Sink::File;
        const SDumpSettings dump = DumpSettingsForRun(run, &source, toFile ? &file : nullptr,
                                                      toFile ? nullptr : &destination, log, nullptr);
        EXPECT_EQ(dump.lineEnd, c.lineEnd);
        EXPECT_EQ(dump.quote, c.quote);
        EXPECT_EQ(dump.binary, c.binary);
        EXPECT_EQ(dump.options.ADD_SET_NAMES, c.addSetNames);
        EXPECT_EQ(dump.version, c.sourceVersion);
        EXPECT_EQ(dump.versionText, "source " + std::to_string(c.sourceVersion));
        EXPECT_EQ(dump.destinationVersion, toFile ? ~0UL : c.destinationVersion);
        EXPECT_EQ(dump.Reaches(kDumpVersionCharacterSets), c.binary == 1);
    }
}

// Everything the run has reaches the writers as it is, with the connections, the sink, the log and
// the stop check; the database is left to the walk of the dump order.
TEST(DumpSettingsForRun, TakesWhatTheRunHas) {
    FakeSqlConnection source(50505, "5.5.5-log");
    FakeSqlConnection destination(100311);
    CTaskItem task;
    CTaskRunLog log(task);
    SDumpRun run;
    run.server.SERVER = "db.example";
    run.server.CHAR_SET = "latin1";
    run.options.FILE_MODE = FileMode::FilePerTable;
    run.options.ADD_DROP_TABLE = 0;
    run.buffer.BUFFER_MODE = BufferMode::Batches;
    run.buffer.BUFFER_SIZE = 7;
    run.tuning.nDelay = 3;
    run.runTime = platform::DateTime::FromParts(2024, 3, 5, 7, 8, 9);
    run.serverCharset = "latin1";
    run.destinationMostStatementBytes = 4096;
    int asked = 0;
    const SDumpSettings dump = DumpSettingsForRun(run, &source, nullptr, &destination, log, [&asked] {
        ++asked;
        return true;
    });

    EXPECT_EQ(dump.source, &source);
    EXPECT_EQ(dump.destination, &destination);
    EXPECT_EQ(dump.file, nullptr);
    EXPECT_EQ(dump.log, &log);
    ASSERT_TRUE(dump.mustEnd);
    EXPECT_TRUE(dump.mustEnd());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dump.server.SERVER, "db.example");
    EXPECT_EQ(dump.server.CHAR_SET, "latin1");
    EXPECT_EQ(dump.options.FILE_MODE, FileMode::FilePerTable);
    EXPECT_EQ(dump.options.ADD_DROP_TABLE, 0);
    EXPECT_EQ(dump.buffer.BUFFER_MODE, BufferMode::Batches);
    EXPECT_EQ(dump.buffer.BUFFER_SIZE, 7);
    EXPECT_EQ(dump.tuning.nDelay, 3);
    EXPECT_EQ(dump.runTime, run.runTime);
    EXPECT_EQ(dump.serverCharset, "latin1");
    EXPECT_EQ(dump.destinationMostStatementBytes, 4096u);
    EXPECT_EQ(dump.version, 50505u);
    EXPECT_EQ(dump.versionText, "5.5.5-log");
    EXPECT_EQ(dump.destinationVersion, 100311u);
    EXPECT_EQ(dump.timeZone, 1);
    EXPECT_EQ(dump.database, "");
    EXPECT_EQ(dump.shortcuts, nullptr);
    EXPECT_EQ(dump.failure, nullptr);
    // Nothing is asked of the servers: their sessions are the run's to prepare.
    EXPECT_TRUE(source.Sent().empty());
    EXPECT_TRUE(destination.Sent().empty());
}

// Without a source (a header and a footer alone) no version is known and nothing is switched off.
TEST(DumpSettingsForRun, WithoutASourceNothingIsSwitchedOff) {
    CDumpFile file;
    CTaskItem task;
    CTaskRunLog log(task);
    const SDumpSettings dump = DumpSettingsForRun(SDumpRun(), nullptr, &file, nullptr, log, nullptr);
    EXPECT_EQ(dump.version, 0u);
    EXPECT_EQ(dump.versionText, "");
    EXPECT_EQ(dump.binary, 1);
    EXPECT_EQ(dump.options.ADD_SET_NAMES, 1);
    EXPECT_FALSE(dump.mustEnd);
}

} // namespace
