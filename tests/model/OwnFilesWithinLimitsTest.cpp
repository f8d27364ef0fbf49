// What the program adds to its own files by itself, run after run, never takes a file over the limit
// its reads keep: the oldest entries of a history make room, and a run's log lines stop at what one
// log file holds, with one line saying so.

#include "model/CTaskItem.h"
#include "model/DataFileFrame.h"
#include "model/HistoryElements.h"
#include "model/OldestOverLimit.h"
#include "model/TaskCodes.h"
#include "model/TaskLogFiles.h"
#include "support/DataFolderTest.h"
#include "support/TaskTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::LogTexts;

namespace {

SBackupHistoryInfo RunOf(std::int32_t year, std::size_t files = 0) {
    SBackupHistoryInfo entry;
    entry.BACKUP_YEAR = year;
    entry.BACKUP_FILES.assign(files, "/backups/a.sql");
    entry.SUM_BACKUP_FILES = static_cast<std::int32_t>(files);
    return entry;
}

std::vector<std::int32_t> Years(const SBackupHistory& history) {
    std::vector<std::int32_t> years;
    for (const SBackupHistoryInfo& entry : history.ARRAY_BACKUP_HISTORY)
        years.push_back(entry.BACKUP_YEAR);
    return years;
}

class OwnFilesWithinLimits : public testsupport::DataFolderTest {};

} // namespace

// The fewest of the oldest items go: a text of a container is one element, so with three others
// and a limit of six, three texts fit.
TEST(OldestItemsOverLimit, DropsTheFewestOldestItemsThatLetTheRestFit) {
    struct Case {
        std::size_t items;
        std::int64_t others;
        std::int64_t most;
        std::size_t dropped;
    };
    const Case cases[] = {
        {0, 3, 6, 0}, {3, 3, 6, 0}, {4, 3, 6, 1}, {9, 3, 6, 6}, {2, 7, 6, 2}, {0, 7, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, " << c.others << " others, limit " << c.most);
        EXPECT_EQ(OldestItemsOverLimit(std::vector<std::string>(c.items), c.others, c.most), c.dropped);
    }
}

// A run added to a full history drops the oldest entries, as many as the new one needs room for,
// with one warning line each time naming how many; the history read back within the same limit is
// the one kept.
TEST_F(OwnFilesWithinLimits, ARunAddedToAFullHistoryDropsItsOldestEntriesAndSaysSo) {
    // VERSION, SUM_HISTORY, the container and three entries of 13 elements each.
    DataFileKind limited = kBackupHistoryFile;
    limited.mostElements = 3 + 3 * 13;
    CTaskItem task;
    for (std::int32_t year : {1, 2, 3})
        task.AddBackupRun(RunOf(year), limited.mostElements);
    EXPECT_EQ(Years(task.GetBackupHistory()), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(task.GetPendingLog().empty());

    task.AddBackupRun(RunOf(4), limited.mostElements);
    EXPECT_EQ(Years(task.GetBackupHistory()), (std::vector<std::int32_t>{2, 3, 4}));
    // Thirteen files make the entry 26 elements: two entries make room.
    task.AddBackupRun(RunOf(5, 13), limited.mostElements);
    EXPECT_EQ(Years(task.GetBackupHistory()), (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(task.GetBackupHistory().SUM_HISTORY, 2);
    const std::vector<STaskLogItem> lines = task.GetPendingLog();
    EXPECT_EQ(
        LogTexts(lines),
        (std::vector<std::string>{
            "The backup history is full: dropped its oldest entries (1); their backup files stay on disk, "
            "untouched",
            "The backup history is full: dropped its oldest entries (2); their backup files stay on disk, "
            "untouched"}));
    for (const STaskLogItem& line : lines)
        EXPECT_EQ(line.TYPE, LogType::Warning);

    const std::string path = m_dir.File("h.his");
    const SBackupHistory kept = task.GetBackupHistory();
    ASSERT_TRUE(SaveDataFile(path, limited, [&](ElementWriter& writer) { DescribeElements(writer, kept); }));
    SBackupHistory read;
    EXPECT_TRUE(LoadDataFile(path, limited, [&](ElementReader& reader) { DescribeElements(reader, read); }));
    EXPECT_EQ(Years(read), (std::vector<std::int32_t>{4, 5}));
}

// A run that logs more lines than a log file holds keeps the first ones, and its last line says that
// the rest is left out: the log file written is read back whole.
TEST_F(OwnFilesWithinLimits, ARunsLogLinesStopAtWhatALogFileHoldsWithOneLineSayingSo) {
    const std::size_t most = 99'999; // 10 elements each, VERSION besides
    CTaskItem task;
    for (std::size_t i = 0; i < most + 10; ++i)
        task.AddLog(LogType::Information, std::to_string(i));
    const std::vector<STaskLogItem> pending = task.GetPendingLog();
    ASSERT_EQ(pending.size(), most);
    EXPECT_EQ(pending[most - 2].INFORMATION, std::to_string(most - 2));
    EXPECT_EQ(pending.back().INFORMATION,
              "The rest of the log lines are left out: a log file holds at most 99999 lines");
    EXPECT_EQ(pending.back().TYPE, LogType::Warning);

    STaskLogListItem entry;
    ASSERT_EQ(WriteTaskLogFile("run.log", pending, entry), 1);
    std::vector<STaskLogItem> read;
    ASSERT_EQ(ReadTaskLogFile("run.log", read), 1);
    EXPECT_EQ(read.size(), most);

    // Lines taken out (written) make room again.
    task.TakePendingLog();
    task.AddLog(LogType::Information, "next run");
    EXPECT_EQ(LogTexts(task.GetPendingLog()), std::vector<std::string>{"next run"});
}
