/*
 * Checks the task log files and the log list file kept in the Logs folder of the data folder.
 * WriteTaskLogFile writes log lines under a bare file name and fills a list entry from the written
 * file; ReadTaskLogFile reads lines back and LoadTaskLogList reads a list, each replacing what its
 * output vector held. SaveTaskLogList writes a list under a bare name. The tests show 1 returned
 * on success and 0 when there is nothing to write or the file is refused, with the outputs and the
 * disk left unchanged in the 0 cases.
 */
#include "model/TaskLogFiles.h"
#include "model/DataFileKinds.h"
#include "model/TaskCodes.h"
#include "model/TaskLogElements.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/TaskLogLines.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testsupport::ElementsText;
using testsupport::TempFolder;

namespace {

// Builds a log line at one fixed time in which only the second varies, with the given type and
// text.
STaskLogItem Line(std::uint8_t type, int second, const std::string& text) {
    return testsupport::LogLineAt({2025, 1, 2, 9, 5, second, 5}, type, text);
}

// Fills every field with a distinct value, including a negative year, so a save and load round
// trip shows that each field is kept as given.
STaskLogListItem ListEntry(const std::string& name, std::uint64_t size) {
    STaskLogListItem e;
    e.FILE_NAME = name;
    e.FILE_SIZE = size;
    e.YEAR = -1;
    e.MONTH = 12;
    e.DAY = 31;
    e.HOUR = 23;
    e.MINUTE = 59;
    e.SECOND = 59;
    e.DAY_OF_WEEK = 4;
    return e;
}

class TaskLogFiles : public testsupport::DataFolderTest {
protected:
    // Path of a file inside the Logs folder of the fixture's data folder.
    std::string LogPath(const std::string& name) const { return m_dir.Folder() + "Logs/" + name; }
};

} // namespace

TEST_F(TaskLogFiles, LogFileBytesAndItsListEntry) {
    std::vector<STaskLogItem> lines = {Line(LogType::Information, 7, "Start"),
                                       Line(LogType::Error, 8, "Failed: <b> & \"c\"")};
    STaskLogListItem entry;
    ASSERT_EQ(WriteTaskLogFile("nightly-20250102090507.log", lines, entry), 1);
    std::string path = LogPath("nightly-20250102090507.log");
    // The exact decoded bytes: each line becomes one TASK_LOG_ITEM, with < > and & escaped in the
    // text while double quotes are left as written.
    EXPECT_EQ(testsupport::ReadDataFileText(path, kTaskLogKey),
              "<?xml version=\"1.0\"?>\n<VANTOREL_DVN_TASK_LOGS>\n\t<VERSION>4.1</VERSION>\n"
              "\t<TASK_LOG_ITEM>\n\t\t<TYPE>0</TYPE>\n\t\t<YEAR>2025</YEAR>\n\t\t<MONTH>1</"
              "MONTH>\n\t\t<DAY>2</DAY>\n"
              "\t\t<HOUR>9</HOUR>\n\t\t<MINUTE>5</MINUTE>\n\t\t<SECOND>7</SECOND>\n\t\t<DAY_OF_WEEK>5</"
              "DAY_OF_WEEK>\n"
              "\t\t<INFORMATION>Start</INFORMATION>\n\t</TASK_LOG_ITEM>\n"
              "\t<TASK_LOG_ITEM>\n\t\t<TYPE>2</TYPE>\n\t\t<YEAR>2025</YEAR>\n\t\t<MONTH>1</"
              "MONTH>\n\t\t<DAY>2</DAY>\n"
              "\t\t<HOUR>9</HOUR>\n\t\t<MINUTE>5</MINUTE>\n\t\t<SECOND>8</SECOND>\n\t\t<DAY_OF_WEEK>5</"
              "DAY_OF_WEEK>\n"
              "\t\t<INFORMATION>Failed: &lt;b&gt; &amp; \"c\"</INFORMATION>\n\t</TASK_LOG_ITEM>\n"
              "</VANTOREL_DVN_TASK_LOGS>\n");
    EXPECT_EQ(entry.FILE_NAME, "nightly-20250102090507.log");
    EXPECT_EQ(entry.FILE_SIZE, std::filesystem::file_size(path));
    // The entry takes the first line's time, second 7 rather than the last line's 8, and its size
    // equals the size of the written file.
    EXPECT_EQ(ElementsText(entry), ElementsText(STaskLogListItem{"nightly-20250102090507.log",
                                                                 entry.FILE_SIZE, 2025, 1, 2, 9, 5, 7, 5}));

    // The vector starts with an unrelated line, so equality with the written lines shows the read
    // replaces its contents.
    std::vector<STaskLogItem> read = {Line(LogType::Warning, 1, "old")};
    ASSERT_EQ(ReadTaskLogFile(entry.FILE_NAME, read), 1);
    EXPECT_EQ(ElementsText(read), ElementsText(lines));
}

TEST_F(TaskLogFiles, NothingToWriteLeavesTheEntryAndTheDisk) {
    STaskLogListItem entry = ListEntry("kept", 9);
    // An empty name or an empty set of lines writes nothing and returns 0, and the entry keeps its
    // earlier values.
    EXPECT_EQ(WriteTaskLogFile("", {Line(LogType::Information, 1, "x")}, entry), 0);
    EXPECT_EQ(WriteTaskLogFile("a.log", {}, entry), 0);
    EXPECT_EQ(SaveTaskLogList("t.log.list", {}), 0);
    EXPECT_EQ(SaveTaskLogList("", {ListEntry("a.log", 1)}), 0);
    EXPECT_EQ(ElementsText(entry), ElementsText(ListEntry("kept", 9)));
    // None of the refused calls created the Logs folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "Logs"));
}

// A task name with a path in it gives a log file named after its last part, inside "Logs".
TEST_F(TaskLogFiles, LogNamesAreBareFileNames) {
    STaskLogListItem entry;
    // The name's folder parts, with either kind of separator, are dropped, and the file is written
    // as the bare name inside Logs.
    ASSERT_EQ(WriteTaskLogFile("../up\\win-20250102090507.log", {Line(LogType::Information, 1, "x")}, entry),
              1);
    EXPECT_EQ(entry.FILE_NAME, "win-20250102090507.log");
    EXPECT_TRUE(std::filesystem::exists(LogPath("win-20250102090507.log")));
    // A name that is only ".." leaves no file name after reduction, so nothing is written and 0 is
    // returned.
    EXPECT_EQ(WriteTaskLogFile("..", {Line(LogType::Information, 1, "x")}, entry), 0);
}

TEST_F(TaskLogFiles, LogListSurvivesSaveAndLoad) {
    // A name with spaces and an ampersand and the largest 64-bit size test that text and numbers
    // survive unchanged.
    std::vector<STaskLogListItem> saved = {ListEntry("a.log", 0),
                                           ListEntry(" b & c.log ", 18446744073709551615ull)};
    // The folder part of the list's path is dropped, so the list is written into Logs under its
    // bare name.
    ASSERT_EQ(SaveTaskLogList("/elsewhere/task.log.list", saved), 1);
    ASSERT_TRUE(std::filesystem::exists(LogPath("task.log.list")));
    std::vector<STaskLogListItem> loaded = {ListEntry("old.log", 1)};
    ASSERT_EQ(LoadTaskLogList("task.log.list", loaded), 1);
    EXPECT_EQ(ElementsText(loaded), ElementsText(saved));
}

// Entries without a usable name are dropped; names with folders are reduced. Lines without
// INFORMATION are kept with an empty text.
TEST_F(TaskLogFiles, ReadersDropNamelessEntriesButKeepTextlessLines) {
    std::filesystem::create_directory(m_dir.Path() / "Logs");
    // Of these four entries, only the last keeps a usable name. The first has no FILE_NAME, the
    // second an empty one, and "../.." has no last part left, so those three are dropped, while
    // "../../etc/x.log" reduces to x.log.
    testsupport::WriteDataFileText(LogPath("t.log.list"),
                                   "<?xml version=\"1.0\"?><VANTOREL_DVN_TASK_LOG_LIST>"
                                   "<TASK_LOG_FILE><FILE_SIZE>1</FILE_SIZE></TASK_LOG_FILE>"
                                   "<TASK_LOG_FILE><FILE_NAME></FILE_NAME></TASK_LOG_FILE>"
                                   "<TASK_LOG_FILE><FILE_NAME>../..</FILE_NAME></TASK_LOG_FILE>"
                                   "<TASK_LOG_FILE><FILE_NAME>../../etc/x.log</FILE_NAME></TASK_LOG_FILE>"
                                   "</VANTOREL_DVN_TASK_LOG_LIST>",
                                   kTaskLogListKey);
    std::vector<STaskLogListItem> list;
    ASSERT_EQ(LoadTaskLogList("t.log.list", list), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].FILE_NAME, "x.log");

    // A line with only a TYPE and a line with no children are both kept.
    testsupport::WriteDataFileText(LogPath("t.log"),
                                   "<?xml version=\"1.0\"?><VANTOREL_DVN_TASK_LOGS>"
                                   "<TASK_LOG_ITEM><TYPE>1</TYPE></TASK_LOG_ITEM><TASK_LOG_ITEM />"
                                   "</VANTOREL_DVN_TASK_LOGS>",
                                   kTaskLogKey);
    std::vector<STaskLogItem> lines;
    ASSERT_EQ(ReadTaskLogFile("t.log", lines), 1);
    ASSERT_EQ(lines.size(), 2u);
    // Stored TYPE 1 reads as LogType::Warning.
    EXPECT_EQ(lines[0].TYPE, LogType::Warning);
    EXPECT_EQ(lines[1].INFORMATION, "");
}

// A log list copied under a log file's name is refused: other key, other root.
TEST_F(TaskLogFiles, AnotherKindsFileIsRefused) {
    // A valid log list file is copied under a log file's name, so only its key and root element
    // differ from a log file.
    ASSERT_EQ(SaveTaskLogList("t.log.list", {ListEntry("a.log", 1)}), 1);
    std::filesystem::copy_file(LogPath("t.log.list"), LogPath("t.log"));
    std::vector<STaskLogItem> lines = {Line(LogType::Information, 1, "kept")};
    // The refused read returns 0 and leaves the vector as it was, so the kept line is still there.
    EXPECT_EQ(ReadTaskLogFile("t.log", lines), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].INFORMATION, "kept");
}
