// The older binary files are read within the limits of the current files of their kinds: every
// record read is charged what its save writes back, so an older file makes no more in memory than
// a current one may hold, and what is read is saved within the limit, however few bytes the older
// file spends on it.

#include "LegacyTestFiles.h"
#include "legacy/ByteReader.h"
#include "legacy/LegacyFormats.h"
#include "model/DataFileKinds.h"
#include "model/ElementCounter.h"
#include "model/HistoryElements.h"
#include "model/ServerElements.h"
#include "model/TaskElements.h"
#include "model/TaskFieldBounds.h"

#include <functional>

using namespace legacytest;

namespace {

class LegacyLimits : public LegacyFilesTest {
protected:
    void TearDown() override { g_ServerList.clear(); }
};

std::string ServerList(std::int64_t servers) {
    SMySQLServer server;
    server.SERVER = "db";
    const std::string record = ServerListRecord(kServerListWithCharSet, server);
    std::string bytes = LegacyBytes().U32(kServerListWithCharSet).Bytes();
    for (std::int64_t i = 0; i < servers; ++i)
        bytes += record;
    return bytes;
}

// A task list of one task of the layout with empty history entries: each entry is some 35 bytes of
// the file and 13 elements of the history saved.
std::string TaskList(int layout, std::int64_t runs) {
    CTaskItem task;
    task.TASK_NAME = "t";
    task.m_History.ARRAY_BACKUP_HISTORY.resize(static_cast<std::size_t>(runs));
    task.m_History.SUM_HISTORY = static_cast<std::int32_t>(runs);
    return TaskListFile(LayoutSignature(layout), {TaskRecord(layout, task)});
}

// What a task list of one task with nothing in its lists writes back: VERSION, the task and the
// history file read with it.
std::int64_t EmptyTaskElements() {
    const CTaskItem task;
    return 1 + ElementsOfItem(task) + ElementsOfRecord(task.m_History);
}

} // namespace

// At the kind's limit an older file is read; one record or one statement more and it is refused
// whole, with what was in memory left as it was.
TEST_F(LegacyLimits, OlderFilesAreReadUpToTheLimitOfTheirKindAndRefusedOverIt) {
    const std::int64_t serverElements = ElementsOfItem(SMySQLServer{});
    const std::int64_t mostServers = (kMostServerListElements - 1) / serverElements;
    const std::int64_t runElements = ElementsOfItem(SBackupHistoryInfo{});
    const std::int64_t mostRuns = (kMostTaskListElements - EmptyTaskElements()) / runElements;
    const auto readServers = [] {
        g_ServerList.assign(1, SMySQLServer{});
        g_ServerList[0].CONNECTION_NAME = "before";
        const int read = ReadServerListLegacy();
        EXPECT_EQ(g_ServerList.empty() ? "" : g_ServerList[0].CONNECTION_NAME, read ? "db" : "before");
        return read;
    };
    const auto readTasks = [this](int layout) {
        return [this, layout] {
            std::vector<CTaskItem> tasks(1);
            const int read = ReaderOf(layout)(m_dir.File("tasks.tsk"), tasks);
            EXPECT_EQ(tasks.size(), read ? 2u : 1u);
            return read;
        };
    };
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        std::function<int()> read;
        int expected;
    };
    const Case cases[] = {
        {"servers at the limit", "myserver.dll", ServerList(mostServers), readServers, 1},
        {"one server more", "myserver.dll", ServerList(mostServers + 1), readServers, 0},
        {"history entries at the limit", "tasks.tsk", TaskList(7, mostRuns), readTasks(7), 1},
        {"one history entry more (5 MB)", "tasks.tsk", TaskList(7, mostRuns + 1), readTasks(7), 0},
        {"one more in the third layout", "tasks.tsk", TaskList(3, mostRuns + 1), readTasks(3), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.file, c.bytes);
        EXPECT_EQ(c.read(), c.expected);
    }
}

// Every text read is charged by the bytes its save writes, escaped, against the kind's most bytes:
// texts of '&' that would write back more than that fail the read, however few bytes hold them.
TEST_F(LegacyLimits, TextsAreChargedByTheBytesTheirSaveWritesBack) {
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"100 '&' write 500 bytes", std::string(100, '&'), true},
        {"300 plain bytes write 300", std::string(300, 'a'), true},
        {"250 '&' write 1,250 bytes", std::string(250, '&'), false},
    };
    DataFileKind limited = kTaskListFile;
    limited.mostBytes = 1'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write("texts", LegacyBytes().Text(c.text, 0x5A).Text("", 0x5A).Bytes());
        ByteReader in;
        ASSERT_TRUE(in.Load(path, limited));
        in.Text(0x5A);
        in.Text(0x5A);
        EXPECT_EQ(!in.Failed(), c.read);
    }
}

// A task of an older list holds in each text what the field of a current one holds, or the list is
// not read: a converted list is one the current reader takes, and a stop writes back.
TEST_F(LegacyLimits, ATaskTextOverItsFieldsBoundRefusesTheOlderList) {
    struct Case {
        const char* name;
        std::function<void(CTaskItem&)> widen;
        int expected;
    };
    const Case cases[] = {
        {"a name at its bound", [](CTaskItem& t) { t.TASK_NAME = std::string(kMostTaskFieldBytes, 'n'); }, 1},
        {"a name one byte over",
         [](CTaskItem& t) { t.TASK_NAME = std::string(kMostTaskFieldBytes + 1, 'n'); }, 0},
        {"a description one byte over",
         [](CTaskItem& t) { t.TASK_DESCRIPTION = std::string(kMostTaskDescriptionBytes + 1, 'd'); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskItem task;
        task.TASK_NAME = "t";
        c.widen(task);
        Write("tasks.tsk", TaskListFile(LayoutSignature(7), {TaskRecord(7, task)}));
        std::vector<CTaskItem> tasks(1);
        EXPECT_EQ(ReaderOf(7)(m_dir.File("tasks.tsk"), tasks), c.expected);
        EXPECT_EQ(tasks.size(), c.expected ? 2u : 1u);
    }
}
