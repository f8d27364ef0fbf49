// The version gates of the dump files, on a connection that answers as older servers do.

#include "engine/backup/CSqlFileBackup.h"
#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "support/FakeSqlConnection.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::FakeResult;
using testsupport::FakeSqlConnection;
using testsupport::LogTexts;
using Names = std::vector<std::string>;

namespace {

// What the routine below works with; one test at a time uses it.
struct SGateRun {
    // The connection the backup reads from. Headings sets it to a fake on its own stack before the
    // worker starts.
    CSqlConnection* source = nullptr;
    SSqlFileBackupSettings settings;
    std::vector<SDatabaseInfo> databases;
    // The paths the backup reports, copied back so that Headings can check that exactly one file
    // was written.
    Names files;
};
// Hands the case to WriteGateRun, which the worker calls with only a CTaskWorker. It points at a
// local of Headings while the worker runs and is reset to null after Join.
SGateRun* g_gateRun = nullptr;

// Runs on the worker thread. It builds a run, and a staging whose callback answers false for every
// path, writes the selected databases and keeps the file list.
void WriteGateRun(CTaskWorker& worker) {
    CTaskRun run(worker, SIniSettings(), false);
    CBackupStaging staging([](const std::string&) { return false; });
    CSqlFileBackup backup(run, *g_gateRun->source, g_gateRun->settings, staging);
    backup.Write(g_gateRun->databases);
    g_gateRun->files = backup.Files();
}

// The step headings the run logged for a server of the version.
Names Headings(unsigned long version) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TempFolder out;
    // The fake reports the number and a dotted text built from it, so 50106 reads as "5.1.6"
    // (50106/10000 = 5, /100%100 = 1, %100 = 6).
    FakeSqlConnection source(version, std::to_string(version / 10000) + "." +
                                          std::to_string(version / 100 % 100) + "." +
                                          std::to_string(version % 100));
    // The database's collation; every listing is empty.
    FakeResult collation;
    collation.fields = {testsupport::FakeField("@@collation_database")};
    collation.rows = {{"utf8mb4_general_ci"}};
    source.Answer("select @@collation_database", collation);
    // An account that may see every trigger and routine (CAccountGrants).
    source.Answer(testsupport::kFakeGrantsQuery,
                  testsupport::FakeGrants({{"global", "", "SELECT"}, {"global", "", "TRIGGER"}}));
    source.Answer("", FakeResult());
    SGateRun gate;
    gate.source = &source;
    gate.settings.options.DIRECTORY = out.Folder();
    // With these four options off, the headings collected here come from the version-gated steps
    // alone, as the empty list for 50008 shows.
    gate.settings.options.SET_NAMES = 0;
    gate.settings.options.ADD_CREATE_DATABASE = 0;
    gate.settings.options.STRUCTURE = 0;
    gate.settings.options.RECORDS = 0;
    SDatabaseInfo database;
    database.SELECTED = Selected::Whole;
    database.DATABASE = "shop";
    STableInfo table;
    table.SELECTED = Selected::Whole;
    table.TABLE_TYPE = TableType::Table;
    table.DATABASE = "shop";
    table.TABLE_NAME = "orders";
    database.TABLES = {table};
    gate.databases = {database};
    g_gateRun = &gate;

    CTaskItem task;
    // The server gets every task routine. The worker runs WriteGateRun for an empty task whose
    // pending log gathers the run's lines.
    CTaskServer server{AllTaskRoutines()};
    auto worker = CTaskWorker::Start(task, server, &WriteGateRun);
    // Join waits for the worker before g_gateRun is cleared and the log is read.
    worker->Join();
    g_gateRun = nullptr;
    // On a wrong count, the failure message prints the whole pending log.
    EXPECT_EQ(gate.files.size(), 1u) << testing::PrintToString(LogTexts(task.GetPendingLog()));
    Names headings;
    // rfind at position 0 tests for a prefix. The per-database heading is dropped, and every other
    // "Backing up the " line is kept in log order.
    for (const auto& text : LogTexts(task.GetPendingLog()))
        if (text.rfind("Backing up the ", 0) == 0 && text.rfind("Backing up the database ", 0) != 0)
            headings.push_back(text);
    return headings;
}

} // namespace

TEST(CSqlFileBackup, VersionGatesOfTriggersRoutinesTablespacesAndEvents) {
    const std::string triggers = "Backing up the triggers of the table orders...";
    const std::string functions = "Backing up the functions...";
    const std::string procedures = "Backing up the stored procedures...";
    const std::string events = "Backing up the events...";
    const std::string tablespaces = "Backing up the tablespaces of the selected databases...";
    // 50008 shows none of these steps, 50009 adds triggers and both kinds of routine, and 50106
    // adds tablespaces (listed first) and events. So the gates fall between 50008 and 50009 and
    // between 50105 and 50106.
    EXPECT_EQ(Headings(50008), Names{});
    EXPECT_EQ(Headings(50009), (Names{triggers, functions, procedures}));
    EXPECT_EQ(Headings(50105), (Names{triggers, functions, procedures}));
    EXPECT_EQ(Headings(50106), (Names{tablespaces, triggers, functions, procedures, events}));
}
