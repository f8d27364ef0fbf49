#pragma once
// The ways a dump reaches another server, for tests that replay one: each file layout through the
// standard client, and the copies of types 2 and 3.

#include "BackupToSqlFilesFixture.h"
#include "CopyTestSupport.h"
#include "StoredContentCases.h"

namespace replayway {

using storedcontent::Answers;

// How a case's dump reaches the other server.
enum class Way { OneFile, FilePerDatabase, FilePerTable, ServerCopy, DatabaseCopy };

struct WayCase {
    const char* name;
    Way way;
};

inline void PrintTo(const WayCase& c, std::ostream* os) {
    *os << c.name;
}

inline std::uint8_t FileModeOf(Way way) {
    switch (way) {
    case Way::FilePerDatabase:
        return FileMode::FilePerDatabase;
    case Way::FilePerTable:
        return FileMode::FilePerTable;
    default:
        return FileMode::OneFile;
    }
}

inline constexpr WayCase kEveryWay[] = {
    {"OneFile", Way::OneFile},           {"FilePerDatabase", Way::FilePerDatabase},
    {"FilePerTable", Way::FilePerTable}, {"ServerCopy", Way::ServerCopy},
    {"DatabaseCopy", Way::DatabaseCopy},
};

} // namespace replayway

using replayway::Way;
using replayway::WayCase;

class ReplayKeepsMeaning : public BackupToSqlFiles, public testing::WithParamInterface<WayCase> {
protected:
    // Dumps the databases the case's way. Files are replayed in order on the other server with the
    // standard client: into the database target when it is given, else each under its own name (the
    // dump's CREATE DATABASE). A database copy goes into target. Returns the run's log lines.
    std::vector<STaskLogItem> Dump(const std::vector<SDatabaseInfo>& databases, const std::string& target) {
        const Way way = GetParam().way;
        std::int32_t index = 0;
        if (way == Way::ServerCopy || way == Way::DatabaseCopy) {
            CTaskItem task = copytest::CopyTask(way == Way::ServerCopy ? TaskType::BackupToServer
                                                                       : TaskType::BackupToDatabase,
                                                m_db, m_other, databases);
            task.LOG_LIST_FILE = "copy.log.list";
            task.BACKUP_HISTORY_FILE = "copy.his";
            // Each run's log of its own: a case reads only the lines of its own copy.
            testsupport::NameTaskFilesApart(task, m_server->GetTaskCount());
            task.BACKUP_OPTIONS.NEW_DEST_DATABASE = 1;
            task.BACKUP_OPTIONS.DEST_DATABASE = target;
            index = m_server->AddTask(task);
        } else {
            index = AddTask(databases, [&](SBackupOptions& o) {
                o.FILE_MODE = replayway::FileModeOf(way);
                o.FILE_NAME_FORMAT = "%DATABASE%_%TABLE%";
                o.ADD_CREATE_DATABASE = target.empty() ? 1 : 0;
            });
        }
        RunToEnd(index);
        EXPECT_EQ(ErrorLines(index), Names());
        EXPECT_TRUE(Logged(index, "Finished"));
        for (const std::string& file : LatestFiles(index)) {
            EXPECT_EQ(m_other.RunClientOnFile(file, target), 0) << file << "\n" << ReadWholeFile(file);
            fs::remove(file);
        }
        return AllLines(index);
    }

    bool Copies() const { return GetParam().way == Way::ServerCopy || GetParam().way == Way::DatabaseCopy; }

    TestServer m_other{"mariadb2"};
};
