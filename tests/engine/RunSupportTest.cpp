/*
 * Tests the helpers around a task run: reading up to four numbers from the ini file, pruning log
 * files by their listed sizes, stripping characters no file name holds, sending the failure notice
 * as an HTTP GET, and writing pending log lines to files no other run takes. Most tests build a
 * TaskTestEnvironment for the program, data and logs folders and the system options. The
 * log-writing tests start their threads together on a latch, so runs racing for one file name are
 * exercised.
 */
#include "engine/CleanFileName.h"
#include "engine/LoadIniSettings.h"
#include "engine/NotifyTaskFailure.h"
#include "engine/PruneTaskLogFiles.h"
#include "engine/WritePendingTaskLog.h"
#include "model/TaskLogFiles.h"
#include "support/LoopbackHttpServer.h"
#include "support/RepeatedText.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <latch>
#include <set>
#include <thread>

using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;
using testsupport::TaskTestEnvironment;

namespace {

struct IniCase {
    const char* text;
    SIniSettings expected;
};

} // namespace

TEST(LoadIniSettings, ReadsDigitsOfUpToFourLines) {
    // The digits of each line are joined into the field of that line, in the order nDelay,
    // nReserved, nReadBufferKB, nGzipBufferKB. So "1 2 3" gives 123, "-40" gives 40 and "8x9"
    // gives 89; a fifth line is ignored, and 99999999999 stops at 2147483647. A line without
    // digits leaves its field at the default of 0, 2, 2 or 2.
    const IniCase cases[] = {
        {"500\r\n7\r\n", {500, 7, 2, 2}},
        {"1 2 3\n", {123, 2, 2, 2}},
        {"1\n2\n3\n4\n5\n", {1, 2, 3, 4}},
        {"\n\n16\n", {0, 2, 16, 2}},         // lines without digits keep their fields
        {"-40\nabc\n8x9\n", {40, 2, 89, 2}}, // the sign and letters are skipped
        {"99999999999\n", {2147483647, 2, 2, 2}},
        {"", {0, 2, 2, 2}},
    };
    // One environment serves every case: WriteIniFile replaces the text before each load, and a
    // fresh SIniSettings keeps one case's values out of the next.
    TaskTestEnvironment environment;
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.text);
        environment.WriteIniFile(c.text);
        SIniSettings settings;
        EXPECT_TRUE(LoadIniSettings(&settings));
        EXPECT_EQ(settings.nDelay, c.expected.nDelay);
        EXPECT_EQ(settings.nReserved, c.expected.nReserved);
        EXPECT_EQ(settings.nReadBufferKB, c.expected.nReadBufferKB);
        EXPECT_EQ(settings.nGzipBufferKB, c.expected.nGzipBufferKB);
    }
}

TEST(LoadIniSettings, MissingOrUnreadableFileKeepsTheRecord) {
    TaskTestEnvironment environment;
    SIniSettings settings;
    settings.nDelay = 9;
    // With no ini file the load reports false and leaves the record as it was, so nDelay keeps the
    // 9 set above.
    EXPECT_FALSE(LoadIniSettings(&settings));
    EXPECT_EQ(settings.nDelay, 9);

    // A folder under the ini file's name opens but cannot be read. The load still reports false,
    // and the fresh record keeps the defaults 0, 2, 2, 2.
    std::filesystem::create_directory(environment.ProgramFolder() + "dvnpro.ini"); // opens, cannot be read
    SIniSettings defaults;
    EXPECT_FALSE(LoadIniSettings(&defaults));
    EXPECT_EQ(defaults.nDelay, 0);
    EXPECT_EQ(defaults.nReserved, 2);
    EXPECT_EQ(defaults.nReadBufferKB, 2);
    EXPECT_EQ(defaults.nGzipBufferKB, 2);
}

namespace {

// Log files of the given sizes in KB, oldest first, each with its list entry.
std::vector<STaskLogListItem> MakeLogFiles(const TaskTestEnvironment& environment,
                                           const std::vector<std::uint64_t>& sizesKB) {
    // Each file on disk holds one byte, while pruning goes by the FILE_SIZE of the list entries.
    // That is why sizes of a gigabyte cost nothing to set up.
    std::filesystem::create_directories(environment.LogsFolder());
    std::vector<STaskLogListItem> list;
    for (std::size_t i = 0; i < sizesKB.size(); ++i) {
        STaskLogListItem item;
        item.FILE_NAME = "task-" + std::to_string(i) + ".log";
        item.FILE_SIZE = sizesKB[i] * 1024;
        testsupport::WriteWholeFile(environment.LogsFolder() + item.FILE_NAME, "x");
        list.push_back(item);
    }
    return list;
}

std::vector<std::string> Names(const std::vector<STaskLogListItem>& list) {
    std::vector<std::string> names;
    for (const auto& item : list)
        names.push_back(item.FILE_NAME);
    return names;
}

} // namespace

TEST(PruneTaskLogFiles, DeletesFromTheFileWhereTheNewestReachTheLimit) {
    struct Case {
        std::uint8_t logSize;
        std::int32_t maxKB;
        std::vector<std::uint64_t> sizesKB; // oldest first
        std::vector<std::string> kept;
    };
    // Sizes are added from the newest back. In the first case the sum runs 60, then 90, then 110
    // KB against 100 KB, so task-0 and anything older go. A newest file of 150 KB alone removes
    // all three, and 60 KB in total keeps all. A limit of 0, or LOG_SIZE 0, prunes nothing. The
    // last case sums to just over 2097152 KB, a byte count past 2^31.
    const Case cases[] = {
        {1, 100, {20, 30, 60}, {"task-1.log", "task-2.log"}},
        {1, 100, {10, 20, 150}, {}},
        {1, 100, {10, 20, 30}, {"task-0.log", "task-1.log", "task-2.log"}},
        {1, 0, {500, 500}, {"task-0.log", "task-1.log"}},
        {0, 1, {500, 500}, {"task-0.log", "task-1.log"}},
        {1, 2097152, {1048576, 1048576, 1}, {"task-1.log", "task-2.log"}}, // 2 GB: beyond 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.maxKB << " KB, on " << int(c.logSize));
        TaskTestEnvironment environment;
        environment.SetOptions([&](SSystemOptions& options) {
            options.LOG_SIZE = c.logSize;
            options.LOG_MAX_SIZE = c.maxKB;
        });
        std::vector<STaskLogListItem> list = MakeLogFiles(environment, c.sizesKB);
        // The call reports 1 in every case, even when it deletes nothing.
        EXPECT_EQ(PruneTaskLogFiles(&list), 1);
        EXPECT_EQ(Names(list), c.kept);
        // Entries dropped from the list are gone from disk too, and the kept ones remain.
        for (std::size_t i = 0; i < c.sizesKB.size(); ++i) {
            const std::string name = "task-" + std::to_string(i) + ".log";
            const bool kept = std::find(c.kept.begin(), c.kept.end(), name) != c.kept.end();
            EXPECT_EQ(std::filesystem::exists(environment.LogsFolder() + name), kept) << name;
        }
    }
}

TEST(PruneTaskLogFiles, NeverDeletesOutsideTheLogsFolder) {
    TaskTestEnvironment environment;
    environment.SetOptions([](SSystemOptions& options) {
        options.LOG_SIZE = 1;
        options.LOG_MAX_SIZE = 1;
    });
    testsupport::WriteWholeFile(environment.DataFolder() + "tasks_pro.tsk", "keep");
    std::filesystem::create_directories(environment.LogsFolder() + "sub");
    // The entries name a file above the logs folder, a folder inside it and the parent itself.
    // Pruning empties the list, but none of these paths is removed.
    std::vector<STaskLogListItem> list(3);
    list[0].FILE_NAME = "../tasks_pro.tsk";
    list[1].FILE_NAME = "sub";
    list[2].FILE_NAME = "..";
    for (auto& item : list)
        item.FILE_SIZE = 4096;
    PruneTaskLogFiles(&list);
    EXPECT_TRUE(list.empty()) << "the entries go even when their files cannot be deleted";
    EXPECT_TRUE(std::filesystem::exists(environment.DataFolder() + "tasks_pro.tsk"));
    EXPECT_TRUE(std::filesystem::is_directory(environment.LogsFolder() + "sub"));
}

TEST(CleanFileName, RemovesWhatNoFileNameHoldsAndTrims) {
    // Slash, backslash, colon, star, question mark, quote, angle brackets, bar, carriage return,
    // newline and tab are removed, and outer blanks are trimmed. Inner spaces stay, and a name of
    // only slashes and blanks becomes empty.
    EXPECT_EQ(CleanFileName("  a/b\\c:d*e?f\"g<h>i|j\r\n\tk  "), "abcdefghijk");
    EXPECT_EQ(CleanFileName("Nightly backup"), "Nightly backup");
    EXPECT_EQ(CleanFileName(" /// "), "");
}

TEST(NotifyTaskFailure, RequestsTheConfiguredAddressUnchanged) {
    TaskTestEnvironment environment;
    LoopbackHttpServer listener;
    environment.SetOptions(
        [&](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = listener.Url("/mail.php?t=a%20b&x=1"); });
    NotifyTaskFailure();
    // The listener must see exactly one GET whose path and query keep their percent-encoding, so
    // the address is neither decoded nor re-encoded on the way.
    ASSERT_EQ(listener.RequestLines().size(), 1u);
    EXPECT_EQ(listener.RequestLines()[0], "GET /mail.php?t=a%20b&x=1 HTTP/1.1");
}

TEST(NotifyTaskFailure, EmptyAddressAndOtherSchemesRequestNothing) {
    TaskTestEnvironment environment;
    LoopbackHttpServer listener;
    const std::string port = std::to_string(listener.Port());
    // An empty address, the ftp and gopher schemes, an address without a scheme and a file address
    // are each turned away. This holds through NotifyTaskFailure and when passed straight to
    // RequestNoticeScript, which returns false.
    for (const std::string& url :
         {std::string(), "ftp://127.0.0.1:" + port + "/", "gopher://127.0.0.1:" + port + "/",
          "127.0.0.1:" + port + "/", std::string("file:///etc/passwd")}) {
        environment.SetOptions([&](SSystemOptions& options) { options.EMAIL_SCRIPT_URL = url; });
        NotifyTaskFailure();
        EXPECT_FALSE(RequestNoticeScript(url, 1s, {})) << url;
    }
    // No connection after all ten attempts shows none of them reached the listener.
    EXPECT_EQ(listener.ConnectionCount(), 0);
}

TEST(NotifyTaskFailure, ServerThatNeverAnswersIsLeftAfterTheTimeLimitOrACancel) {
    LoopbackHttpServer listener(LoopbackHttpServer::Mode::Silent);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RequestNoticeScript(listener.Url("/"), 300ms, {}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

    start = std::chrono::steady_clock::now();
    // A 60 s limit whose predicate turns true after 200 ms must still return well under 5 s, so
    // the request checks the predicate while it waits.
    EXPECT_FALSE(RequestNoticeScript(listener.Url("/"), 60s,
                                     [&] { return std::chrono::steady_clock::now() - start > 200ms; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    // Both calls connected, so each returned false while waiting for an answer, not from a failed
    // connection.
    EXPECT_EQ(listener.ConnectionCount(), 2);
}

// Two runs that log in the same second each keep a log file of their own: the second is numbered
// rather than written over the first.
TEST(WritePendingTaskLog, ARunInTheSameSecondGetsANumberedFileOfItsOwn) {
    TaskTestEnvironment environment;
    CTaskItem task;
    task.SetTaskName("nightly");
    STaskLogItem line;
    line.YEAR = 2026;
    line.MONTH = 12;
    line.DAY = 13;
    line.HOUR = 15;
    line.MINUTE = 4;
    line.SECOND = 5;
    // All three lines share one time, so the file names are the task name, a dash and that time as
    // fourteen digits, and the later writes take -2 and -3.
    for (const char* text : {"first run", "second run", "third run"}) {
        line.INFORMATION = text;
        task.m_PendingLog.push_back(line);
        ASSERT_TRUE(WritePendingTaskLog(task));
    }
    std::vector<std::string> names;
    for (const STaskLogListItem& item : task.m_LogList)
        names.push_back(item.FILE_NAME);
    EXPECT_EQ(names, (std::vector<std::string>{"nightly-20261213150405.log", "nightly-20261213150405-2.log",
                                               "nightly-20261213150405-3.log"}));
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::vector<STaskLogItem> lines;
        // Each file holds only its own line, so a write removes the lines it wrote from
        // m_PendingLog. ReadTaskLogFile takes the bare file name and returns 1 when it reads the
        // file.
        ASSERT_EQ(ReadTaskLogFile(names[i], lines), 1) << names[i];
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].INFORMATION,
                  std::vector<std::string>({"first run", "second run", "third run"})[i]);
    }
}

namespace {

// One log line at 2026-12-13 15:04:05.
STaskLogItem LineAtFourPastThree(const std::string& text) {
    STaskLogItem line;
    line.YEAR = 2026;
    line.MONTH = 12;
    line.DAY = 13;
    line.HOUR = 15;
    line.MINUTE = 4;
    line.SECOND = 5;
    line.INFORMATION = text;
    return line;
}

// The tasks write their pending lines all at once, each on a thread of its own, as tasks due in
// one minute do.
void WriteLogsTogether(std::vector<CTaskItem>& tasks) {
    // The latch counts one arrival per task, so no thread writes before all have arrived. Each
    // thread keeps a reference to its element of tasks, so the vector must not change size until
    // the joins.
    std::latch start(static_cast<std::ptrdiff_t>(tasks.size()));
    std::vector<std::thread> threads;
    for (CTaskItem& task : tasks)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            EXPECT_TRUE(WritePendingTaskLog(task));
        });
    for (std::thread& thread : threads)
        thread.join();
}

// Each task lists one log file that holds its own line (the task's name), and no other task lists it.
void ExpectALogFileOfItsOwn(const std::vector<CTaskItem>& tasks) {
    std::set<std::string> listed;
    for (const CTaskItem& task : tasks) {
        ASSERT_EQ(task.m_LogList.size(), 1u) << task.TASK_NAME;
        const std::string& name = task.m_LogList[0].FILE_NAME;
        // A name inserted twice means two tasks listed one file. The line's text, the task's name,
        // shows which task wrote the file.
        EXPECT_TRUE(listed.insert(name).second) << name << " is listed by two tasks";
        std::vector<STaskLogItem> lines;
        ASSERT_EQ(ReadTaskLogFile(name, lines), 1) << name;
        ASSERT_EQ(lines.size(), 1u) << name;
        EXPECT_EQ(lines[0].INFORMATION, task.TASK_NAME) << name;
    }
}

} // namespace

// Tasks whose names make one file name ("Nightly", "Nightly?" and "Nightly*"; two long names that
// differ only after the cut) keep their logs apart by the creation stamp that their log lists and
// histories carry too; names of blanks or dots take the same "Default" as those files, and a name
// that starts with a dot never names a hidden file.
TEST(WritePendingTaskLog, EveryTaskNamesItsLogFilesWithItsOwnStamp) {
    TaskTestEnvironment environment;
    // The cleaned name is cut to 220 bytes. Adding an underscore, two fourteen-digit stamps, a
    // dash and .log gives 254 bytes, within the 255 checked below.
    const std::string longName = testsupport::RepeatedText("\xD0\xB6", 155); // 310 bytes
    // After the cleaned name come an underscore and CREATE_TIME as fourteen digits; minute 1 gives
    // a stamp ending 030100. This keeps apart names that clean alike. Blank or dot-only names
    // become Default, and a leading dot is dropped.
    const struct {
        std::string name;
        std::int32_t createdMinute;
        std::string file;
    } cases[] = {
        {"Nightly", 1, "Nightly_20260102030100-20261213150405.log"},
        {"Nightly?", 2, "Nightly_20260102030200-20261213150405.log"},
        {"Nightly*", 3, "Nightly_20260102030300-20261213150405.log"},
        {longName + "a", 4, longName.substr(0, 220) + "_20260102030400-20261213150405.log"},
        {longName + "b", 5, longName.substr(0, 220) + "_20260102030500-20261213150405.log"},
        {"   ", 6, "Default_20260102030600-20261213150405.log"},
        {"..", 7, "Default_20260102030700-20261213150405.log"},
        {".hidden", 8, "hidden_20260102030800-20261213150405.log"},
    };
    std::vector<CTaskItem> tasks;
    for (const auto& c : cases) {
        CTaskItem& task = tasks.emplace_back();
        task.TASK_NAME = c.name;
        task.CREATE_TIME = STaskTime{2026, 1, 2, 3, c.createdMinute, 0, 6};
        task.m_PendingLog.push_back(LineAtFourPastThree(c.name));
    }
    WriteLogsTogether(tasks);
    ExpectALogFileOfItsOwn(tasks);
    for (std::size_t i = 0; i < tasks.size(); ++i)
        EXPECT_EQ(tasks[i].m_LogList[0].FILE_NAME, cases[i].file) << cases[i].name;
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(environment.LogsFolder())) {
        EXPECT_LE(entry.path().filename().string().size(), 255u);
        files.insert(entry.path().filename().string());
    }
    // The folder holds exactly one file per case, so no write left a second file behind.
    EXPECT_EQ(files.size(), std::size(cases));
}

// Runs that reach for one name at once (tasks of one name and creation time) each claim a file of
// their own, and one task's pruning deletes its own log only.
TEST(WritePendingTaskLog, RunsThatReachForOneNameAtOnceEachClaimAFileOfTheirOwn) {
    TaskTestEnvironment environment;
    environment.SetOptions([](SSystemOptions& options) {
        options.LOG_SIZE = 1;
        options.LOG_MAX_SIZE = 1; // KB: each log file below is larger
    });
    // Ten rounds give the eight racing writes more chances to collide. The logs folder is emptied
    // at each round's start, so every round races for the base name again.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(environment.LogsFolder());
        std::vector<CTaskItem> tasks(8);
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            // Names that all clean to "Nightly", long enough to make log files above the limit.
            tasks[i].TASK_NAME = "Nightly" + std::string(i, '?') + std::string(1100, '*');
            // With one CREATE_TIME and one line time, all eight tasks reach for the same file
            // name. Each line of over 1100 bytes also outgrows the 1 KB limit on its own.
            tasks[i].CREATE_TIME = STaskTime{2026, 1, 2, 3, 4, 5, 6};
            tasks[i].m_PendingLog.push_back(LineAtFourPastThree(tasks[i].TASK_NAME));
        }
        WriteLogsTogether(tasks);
        ExpectALogFileOfItsOwn(tasks);

        const std::string pruned = tasks[0].m_LogList[0].FILE_NAME;
        // Task 0's only file is over the limit alone, so pruning deletes it. Each task lists just
        // the file it claimed, so the other seven files must remain.
        ASSERT_EQ(PruneTaskLogFiles(&tasks[0].m_LogList), 1);
        EXPECT_TRUE(tasks[0].m_LogList.empty());
        EXPECT_FALSE(std::filesystem::exists(environment.LogsFolder() + pruned));
        for (std::size_t i = 1; i < tasks.size(); ++i)
            EXPECT_TRUE(std::filesystem::exists(environment.LogsFolder() + tasks[i].m_LogList[0].FILE_NAME))
                << "another task's pruning deleted " << tasks[i].m_LogList[0].FILE_NAME;
    }
}
