/*
 * Tests saving and loading of a task's backup history file in the "History" subfolder of the
 * fixture's data folder. SaveBackupHistory and LoadBackupHistory each return 1 on success and 0 on
 * failure. The tests read the saved file back with kBackupHistoryKey and compare its whole text
 * with text built by HistoryText. They also check that every field survives a round trip, that
 * names are cut down to a bare file name, and that a failed load leaves the caller's history
 * unchanged. The last test has several threads saving and loading one file at once.
 */
#include "model/BackupHistoryFile.h"
#include "model/DataFileKinds.h"
#include "model/HistoryElements.h"
#include "model/TaskCodes.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using testsupport::ElementsText;
using testsupport::TempFolder;

namespace {

// Builds an entry in which every field differs from its default, so a round trip that dropped or
// reset any field would show.
SBackupHistoryInfo Entry(int day, std::vector<std::string> files) {
    SBackupHistoryInfo e;
    // The count is deliberately not the number of files: after a round trip it proves the count is
    // stored as given and never recomputed from BACKUP_FILES.
    e.SUM_BACKUP_FILES = static_cast<std::int32_t>(files.size()) + 7;
    e.SUB_DIRECTORY = "/srv/backup/run " + std::to_string(day);
    e.BACKUP_FILES = std::move(files);
    e.BACKUP_YEAR = 2025;
    e.BACKUP_MONTH = 2;
    e.BACKUP_DAY = day;
    e.BACKUP_HOUR = 23;
    e.BACKUP_MINUTE = 59;
    e.BACKUP_SECOND = 58;
    e.BACKUP_TYPE = BackupType::OneFixedFile;
    e.FILE_TYPE = BackupFileType::Php;
    e.IS_REMOVED = 1;
    return e;
}

// Wraps child element text in the exact prolog, root element and VERSION line the saver writes, so
// a whole file can be compared as one string. For expected output the children must be
// tab-indented and end in a newline. For hand-written input any well-formed child text will do.
std::string HistoryText(const std::string& children) {
    return "<?xml version=\"1.0\"?>\n<VANTOREL_DVN_BACKUP_HISTORY>\n\t<VERSION>4.1</VERSION>\n" + children +
           "</VANTOREL_DVN_BACKUP_HISTORY>\n";
}

// The fixture supplies m_dir, a temporary data folder, and builds paths inside its "History"
// subfolder.
class BackupHistoryFile : public testsupport::DataFolderTest {
protected:
    // Folder() is used as a prefix with "History/" appended directly, so it must end in a
    // separator.
    std::string HistoryPath(const std::string& name) const { return m_dir.Folder() + "History/" + name; }
};

} // namespace

// An empty name is refused before anything touches the disk: both calls return 0, the loaded
// history keeps its one entry, and no History folder is created.
TEST_F(BackupHistoryFile, EmptyNameTouchesNothing) {
    SBackupHistory history;
    history.ARRAY_BACKUP_HISTORY = {Entry(1, {"/a.sql"})};
    EXPECT_EQ(SaveBackupHistory("", history), 0);
    EXPECT_EQ(LoadBackupHistory("", history), 0);
    EXPECT_EQ(history.ARRAY_BACKUP_HISTORY.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "History"));
}

// The expected text fixes the saver's byte layout: an empty array becomes a self-closing element,
// and the fields of an entry follow one fixed order. The first save also creates the History
// folder.
TEST_F(BackupHistoryFile, BytesOfAnEmptyHistoryAndOfAnEntryWithoutFiles) {
    ASSERT_EQ(SaveBackupHistory("t.his", SBackupHistory()), 1);
    EXPECT_EQ(testsupport::ReadDataFileText(HistoryPath("t.his"), kBackupHistoryKey),
              HistoryText("\t<SUM_HISTORY>0</SUM_HISTORY>\n\t<ARRAY_BACKUP_HISTORY />\n"));
    // Masking with perms::all drops type and special bits, so the check is exactly owner read,
    // write and execute (0700) and nothing for group or others.
    EXPECT_EQ(std::filesystem::status(m_dir.Path() / "History").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // A default entry: every number is written as 0, an empty SUB_DIRECTORY as an open and close
    // pair, and an empty BACKUP_FILES as a self-closing element.
    SBackupHistory history;
    history.SUM_HISTORY = 1;
    history.ARRAY_BACKUP_HISTORY = {SBackupHistoryInfo()};
    ASSERT_EQ(SaveBackupHistory("t.his", history), 1);
    EXPECT_EQ(testsupport::ReadDataFileText(HistoryPath("t.his"), kBackupHistoryKey),
              HistoryText("\t<SUM_HISTORY>1</SUM_HISTORY>\n"
                          "\t<ARRAY_BACKUP_HISTORY>\n"
                          "\t\t<BACKUP_HISTORY_INFO>\n"
                          "\t\t\t<SUM_BACKUP_FILES>0</SUM_BACKUP_FILES>\n"
                          "\t\t\t<SUB_DIRECTORY></SUB_DIRECTORY>\n"
                          "\t\t\t<BACKUP_YEAR>0</BACKUP_YEAR>\n"
                          "\t\t\t<BACKUP_MONTH>0</BACKUP_MONTH>\n"
                          "\t\t\t<BACKUP_DAY>0</BACKUP_DAY>\n"
                          "\t\t\t<BACKUP_HOUR>0</BACKUP_HOUR>\n"
                          "\t\t\t<BACKUP_MINUTE>0</BACKUP_MINUTE>\n"
                          "\t\t\t<BACKUP_SECOND>0</BACKUP_SECOND>\n"
                          "\t\t\t<BACKUP_TYPE>0</BACKUP_TYPE>\n"
                          "\t\t\t<FILE_TYPE>0</FILE_TYPE>\n"
                          "\t\t\t<IS_REMOVED>0</IS_REMOVED>\n"
                          "\t\t\t<BACKUP_FILES />\n"
                          "\t\t</BACKUP_HISTORY_INFO>\n"
                          "\t</ARRAY_BACKUP_HISTORY>\n"));
}

// Counts are kept as held, not recounted, in both directions.
TEST_F(BackupHistoryFile, EveryFieldSurvivesSaveAndLoad) {
    // SUM_HISTORY is 5 while only 3 entries are held. The file names include an ampersand, which
    // needs escaping, surrounding spaces, which must survive, and bytes outside ASCII. The second
    // entry has no files at all.
    SBackupHistory saved;
    saved.SUM_HISTORY = 5;
    saved.ARRAY_BACKUP_HISTORY = {Entry(1, {"/srv/a & b.sql.gz", " /srv/\xC3\xA9.7z "}), Entry(2, {}),
                                  Entry(3, {"/srv/c.sql"})};
    ASSERT_EQ(SaveBackupHistory("task.his", saved), 1);
    SBackupHistory loaded;
    ASSERT_EQ(LoadBackupHistory("task.his", loaded), 1);
    // Loading keeps the stored 5 and does not recount it to 3.
    EXPECT_EQ(loaded.SUM_HISTORY, 5);
    EXPECT_EQ(ElementsText(loaded), ElementsText(saved));
}

// A hand-written file with empty FILE elements, in both the open-close and the self-closing
// spelling. Loading drops both and keeps "/a" and "/b" in order. The file has no SUM_HISTORY and
// the entry has no scalar fields, and it still loads.
TEST_F(BackupHistoryFile, EmptyFileTextsAreSkipped) {
    // The History folder is made by hand because no save has run yet in this test.
    std::filesystem::create_directory(m_dir.Path() / "History");
    testsupport::WriteDataFileText(
        HistoryPath("t.his"),
        HistoryText("<ARRAY_BACKUP_HISTORY><BACKUP_HISTORY_INFO><BACKUP_FILES>"
                    "<FILE>/a</FILE><FILE></FILE><FILE /><FILE>/b</FILE>"
                    "</BACKUP_FILES></BACKUP_HISTORY_INFO></ARRAY_BACKUP_HISTORY>"),
        kBackupHistoryKey);
    SBackupHistory loaded;
    ASSERT_EQ(LoadBackupHistory("t.his", loaded), 1);
    ASSERT_EQ(loaded.ARRAY_BACKUP_HISTORY.size(), 1u);
    EXPECT_EQ(loaded.ARRAY_BACKUP_HISTORY[0].BACKUP_FILES, (std::vector<std::string>{"/a", "/b"}));
}

// A name from a task list file never leads outside "History".
TEST_F(BackupHistoryFile, NamesAreReducedToBareFileNames) {
    SBackupHistory saved;
    saved.SUM_HISTORY = 3;
    // The leading "../../" is stripped, so the file lands in History as outside.his and nothing is
    // written next to the data folder.
    ASSERT_EQ(SaveBackupHistory("../../outside.his", saved), 1);
    EXPECT_TRUE(std::filesystem::exists(HistoryPath("outside.his")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path().parent_path() / "outside.his"));
    SBackupHistory loaded;
    // Backslashes count as separators as well, so this Windows-style path comes down to the same
    // outside.his and reads back SUM_HISTORY 3.
    ASSERT_EQ(LoadBackupHistory("C:\\old\\place\\outside.his", loaded), 1);
    EXPECT_EQ(loaded.SUM_HISTORY, 3);
    // Each of these names has an empty bare part, or is "." or "..", and is refused with 0.
    for (const char* name : {"..", ".", "folder/", "/"})
        EXPECT_EQ(SaveBackupHistory(name, saved), 0) << name;
}

// Two kinds of failure are checked against a copy taken beforehand: a file that does not exist,
// and a readable file whose root element is the wrong one.
TEST_F(BackupHistoryFile, FailedLoadLeavesTheHistoryAsItWas) {
    SBackupHistory before;
    before.SUM_HISTORY = 1;
    before.ARRAY_BACKUP_HISTORY = {Entry(4, {"/x"})};
    SBackupHistory history = before;
    EXPECT_EQ(LoadBackupHistory("missing.his", history), 0);
    std::filesystem::create_directory(m_dir.Path() / "History");
    // The file is written with the right key, so only the root element is wrong.
    testsupport::WriteDataFileText(HistoryPath("t.his"), "<?xml version=\"1.0\"?><VANTOREL_DVN_SERVERS />",
                                   kBackupHistoryKey);
    EXPECT_EQ(LoadBackupHistory("t.his", history), 0);
    EXPECT_EQ(ElementsText(history), ElementsText(before));
}

// Savers of one file in several threads take turns: none fails, and a loader running beside them
// always finds a complete file.
TEST_F(BackupHistoryFile, ConcurrentSavesAndLoadsOfOneFileAllSucceed) {
    // The file exists before any thread starts, so a loader can never find it missing.
    ASSERT_EQ(SaveBackupHistory("shared.his", SBackupHistory()), 1);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < 3; ++writer) {
        threads.emplace_back([&, writer] {
            SBackupHistory history;
            history.SUM_HISTORY = writer;
            // Writer w saves 20 + w entries with SUM_HISTORY set to w. Any complete file therefore
            // satisfies size == 20 + SUM_HISTORY, while a file mixing two writers, or cut short,
            // would not.
            history.ARRAY_BACKUP_HISTORY.assign(20 + writer, Entry(writer + 1, {"/f.sql"}));
            for (int i = 0; i < 30; ++i)
                failures += SaveBackupHistory("shared.his", history) != 1;
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < 60; ++i) {
            SBackupHistory loaded;
            failures += LoadBackupHistory("shared.his", loaded) != 1;
            // The empty file written first has 0 entries and passes. Any other file must match its
            // own SUM_HISTORY; for example 22 entries need SUM_HISTORY 2.
            failures +=
                loaded.ARRAY_BACKUP_HISTORY.size() != 0 &&
                loaded.ARRAY_BACKUP_HISTORY.size() != static_cast<std::size_t>(20 + loaded.SUM_HISTORY);
        }
    });
    for (std::thread& t : threads)
        t.join();
    // The atomic counter sums failed saves, failed loads and inconsistent loads over all four
    // threads.
    EXPECT_EQ(failures, 0);
}
