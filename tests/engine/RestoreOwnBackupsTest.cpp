// Our own backups (task type 1) restored by a restore task (type 6): every file layout, plain,
// gzip, 7z with a password and zip, replayed into an empty database, equal the source.

#include "engine/CTaskServer.h"
#include "model/AllTaskLogLines.h"
#include "support/ServerRecord.h"
#include "support/TaskTestEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace std::chrono_literals;
using testsupport::ScratchDatabase;
using testsupport::WaitUntil;

namespace {

// Members are built in declaration order, so the task environment, the database server and the
// output folder exist before the CTaskServer that runs the backup and restore tasks.
class RestoreOwnBackups : public testing::Test {
protected:
    // Runs a Manual task once to its end; the task as it is then.
    CTaskItem RunOnce(CTaskItem task) {
        // The task is added, flagged to run now and started on its own thread. The wait allows 300
        // s for that thread to end, and the copy taken afterwards holds the log list and history
        // that the checks read.
        const std::int32_t index = m_server.AddTask(task);
        m_server.GetTask(index)->SetRunNow(1);
        m_server.StartTaskThread(index);
        EXPECT_TRUE(WaitUntil([&] { return !m_server.HasTaskThread(index); }, 300s));
        return m_server.GetTaskCopy(index);
    }

    // The error lines of the task's log files and of its pending lines; "Finished" must be there.
    static std::vector<std::string> Errors(const CTaskItem& task) {
        std::vector<std::string> errors;
        bool finished = false;
        for (const STaskLogItem& line : AllTaskLogLines(task)) {
            // TYPE 2 marks an error line; every line, of any type, is also searched for Finished.
            if (line.TYPE == 2)
                errors.push_back(line.INFORMATION);
            finished = finished || line.INFORMATION == "Finished";
        }
        // A run that never logged Finished counts as failed even with no error lines, so a cut-off
        // run cannot pass.
        if (!finished)
            errors.push_back("no \"Finished\"");
        return errors;
    }

    // FILE_NAME is the last path component: a/b/c.sql gives c.sql.
    SFileInfo File(const std::string& path, std::uint8_t type) const {
        SFileInfo file;
        file.FILE_TYPE = type;
        file.FILE_PATH = path;
        file.FILE_NAME = std::filesystem::path(path).filename().string();
        return file;
    }

    testsupport::TaskTestEnvironment m_environment;
    testsupport::TestServer m_db;
    testsupport::TempFolder m_out;
    CTaskServer m_server;
};

} // namespace

TEST_F(RestoreOwnBackups, EveryLayoutAndCompressionRestoresWhole) {
    SDatabaseInfo sakila;
    sakila.SELECTED = 2;
    sakila.DATABASE = "sakila";
    const auto sourceChecksums = testsupport::TableChecksums(m_db, "sakila");
    const auto sourceObjects = testsupport::ObjectDefinitions(m_db, "sakila");

    // The restore file type follows the compression: 0 for plain files, 1 for gzip, 2 for the 7z
    // archive with its password and 3 for zip. Each of file modes 1 to 3 is covered once plain.
    const struct {
        std::uint8_t fileMode;
        std::uint8_t compression; // 0 none, 1 gzip, 2 7z or zip
        std::uint8_t format;      // 1 7z, 2 zip
        std::string password;
        std::uint8_t restoreType; // the file type of the restore entries
    } cases[] = {
        {1, 0, 1, "", 0}, {2, 0, 1, "", 0},          {3, 0, 1, "", 0},
        {3, 1, 1, "", 1}, {1, 2, 1, "arch pass", 2}, {2, 2, 2, "", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("file mode " + std::to_string(c.fileMode) + ", compression " +
                     std::to_string(c.compression) + ", format " + std::to_string(c.format));
        CTaskItem backup;
        backup.TASK_NAME = "backup";
        backup.TASK_TYPE = 1;
        backup.LOG_LIST_FILE = "backup.log.list";
        backup.BACKUP_HISTORY_FILE = "backup.his";
        backup.SOURCE_MYSQL_SERVER = testsupport::ServerRecordFor(m_db);
        backup.BACKUP_DATABASES.ARRAY_DATABASES_INFO = {sakila};
        backup.BACKUP_OPTIONS.NEWLY_CREATED_TABLES = 1; // every table and view
        backup.BACKUP_OPTIONS.ADD_CREATE_DATABASE = 0;  // restored into a scratch database
        backup.BACKUP_OPTIONS.DIRECTORY = m_out.Folder();
        backup.BACKUP_OPTIONS.FILE_MODE = c.fileMode;
        // The digits of mode, compression and format keep the cases' files apart in the shared
        // output folder. For example, mode 3 with gzip and format 1 gives names starting case311_.
        backup.BACKUP_OPTIONS.FILE_NAME_FORMAT = "case" + std::to_string(c.fileMode) +
                                                 std::to_string(c.compression) + std::to_string(c.format) +
                                                 "_%DATABASE%_%TABLE%";
        backup.BACKUP_OPTIONS.COMPRESSION = c.compression;
        backup.BACKUP_OPTIONS.COMPRESSION_FORMAT = c.format;
        backup.BACKUP_OPTIONS.ZIP_PASSWORD = c.password;
        const CTaskItem backedUp = RunOnce(backup);
        ASSERT_EQ(Errors(backedUp), std::vector<std::string>());
        const SBackupHistory history = backedUp.GetBackupHistory();
        ASSERT_FALSE(history.ARRAY_BACKUP_HISTORY.empty());

        ScratchDatabase copy(m_db, "own");
        // With ADD_CREATE_DATABASE 0 the dump carries no CREATE DATABASE, so a plain USE file
        // listed first sends the restored statements into the scratch database made for this case.
        testsupport::WriteWholeFile(m_out.File("use.sql"), "USE `" + copy.Name() + "`;\n");
        CTaskItem restore;
        restore.TASK_NAME = "restore";
        restore.TASK_TYPE = 6;
        restore.LOG_LIST_FILE = "restore.log.list";
        restore.DEST_MYSQL_SERVER = testsupport::ServerRecordFor(m_db);
        restore.RESTORE_FILES.RESTORE_ZIP_PASSWORD = c.password;
        restore.RESTORE_FILES.ARRAY_RESTORE_FILES.push_back(File(m_out.File("use.sql"), 0));
        // Only the newest history entry is used, as it lists the files of this run alone; files
        // left in the folder by earlier cases are not restored again.
        for (const std::string& path : history.ARRAY_BACKUP_HISTORY.back().BACKUP_FILES)
            restore.RESTORE_FILES.ARRAY_RESTORE_FILES.push_back(File(path, c.restoreType));
        const CTaskItem restored = RunOnce(restore);
        EXPECT_EQ(Errors(restored), std::vector<std::string>());
        // The table checksums and object definitions taken from sakila before the loop must equal
        // those of the restored copy.
        EXPECT_EQ(testsupport::TableChecksums(m_db, copy.Name()), sourceChecksums);
        EXPECT_EQ(testsupport::ObjectDefinitions(m_db, copy.Name()), sourceObjects);
    }
}
