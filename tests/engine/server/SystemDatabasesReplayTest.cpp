// A backup of every database of a server, the server's own mysql and sys among them, replays with
// the standard client without --force onto a server that has none of the user databases and no
// sys: the log tables take no LOCK TABLES, and the sys views come after the functions they call.

#include "OwnBackupTasks.h"

#include "engine/CTaskServer.h"
#include "engine/routines/AllTaskRoutines.h"
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "model/TaskFileLists.h"
#include "support/PrivateTestServer.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::Row;
using testsupport::TestServer;

namespace {

std::vector<std::string> Databases(TestServer& server) {
    std::vector<std::string> names;
    for (const Row& row : server.Query("SHOW DATABASES"))
        names.push_back(row[0]);
    return names;
}

// The user databases and sys dropped: the server as a fresh one, but for its mysql schema.
void DropAllButMysql(TestServer& server) {
    for (const std::string& name : Databases(server))
        if (name != "mysql" && name != "information_schema" && name != "performance_schema")
            server.Exec("DROP DATABASE `" + name + "`");
}

std::vector<std::string> ErrorLines(const CTaskItem& task) {
    std::vector<std::string> errors;
    for (const STaskLogItem& line : AllTaskLogLines(task))
        if (line.TYPE == LogType::Error)
            errors.push_back(line.INFORMATION);
    return errors;
}

} // namespace

TEST(SystemDatabasesReplay, EveryDatabaseReplaysWithoutForceInOneFileAndPerObject) {
    testsupport::TaskTestEnvironment environment;
    testsupport::TempFolder out;
    testsupport::PrivateTestServer sourceServer({});
    testsupport::PrivateTestServer targetServer({});
    TestServer& source = sourceServer.Server();
    TestServer& target = targetServer.Server();
    CTaskServer taskServer{AllTaskRoutines()};

    // Select All leaves the server's schemas out; here every database is ticked by hand.
    std::vector<SDatabaseInfo> every;
    for (const std::string& name : Databases(source)) {
        SDatabaseInfo database;
        database.SELECTED = Selected::Whole;
        database.DATABASE = name;
        every.push_back(database);
    }
    ASSERT_NE(
        std::find_if(every.begin(), every.end(), [](const SDatabaseInfo& d) { return d.DATABASE == "sys"; }),
        every.end())
        << "the test server has no sys schema";
    const auto awkwardChecksums = testsupport::TableChecksums(source, "awkward");
    const auto sysObjects = testsupport::ObjectDefinitions(source, "sys");
    const auto sysChecksums = testsupport::TableChecksums(source, "sys");

    for (const int fileMode : {1, 3}) {
        SCOPED_TRACE("file mode " + std::to_string(fileMode));
        CTaskItem backup =
            owntasks::BackupTask("every" + std::to_string(fileMode), source, every, out.Folder());
        backup.BACKUP_OPTIONS.NEWLY_CREATED_TABLES = 1; // every table and view
        backup.BACKUP_OPTIONS.FILE_MODE = static_cast<std::uint8_t>(fileMode);
        backup.BACKUP_OPTIONS.LOCK_TABLES = 1;
        backup.BACKUP_OPTIONS.FILE_NAME_FORMAT = "mode" + std::to_string(fileMode) + "_%DATABASE%_%TABLE%";
        const CTaskItem backedUp = owntasks::RunOnce(taskServer, backup);
        ASSERT_EQ(ErrorLines(backedUp), std::vector<std::string>());
        const SBackupHistory history = ReadTaskBackupHistory(backedUp);
        ASSERT_FALSE(history.ARRAY_BACKUP_HISTORY.empty());

        DropAllButMysql(target);
        for (const std::string& file : history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES)
            ASSERT_EQ(target.RunClientOnFile(file), 0) << file;
        EXPECT_EQ(testsupport::TableChecksums(target, "awkward"), awkwardChecksums);
        EXPECT_EQ(testsupport::TableChecksums(target, "sys"), sysChecksums);
        EXPECT_EQ(testsupport::ObjectDefinitions(target, "sys"), sysObjects);
    }
}
