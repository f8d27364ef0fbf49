/*
 * Checks that AllTaskLogLines gives the lines of the listed log files in list order, then lines
 * added with AddLog, and that a listed file never written adds nothing.
 */
#include "model/AllTaskLogLines.h"
#include "model/TaskCodes.h"
#include "model/TaskLogFiles.h"
#include "support/DataFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Each line becomes its type's number and its text, so "2 Failed" is an Error line.
std::vector<std::string> Texts(const std::vector<STaskLogItem>& lines) {
    std::vector<std::string> texts;
    for (const STaskLogItem& line : lines)
        texts.push_back(std::to_string(line.TYPE) + " " + line.INFORMATION);
    return texts;
}

STaskLogListItem WriteLogFile(const std::string& name, const std::vector<std::string>& texts) {
    std::vector<STaskLogItem> lines;
    for (const std::string& text : texts) {
        STaskLogItem line;
        // Only "Failed" becomes an Error line, so one file mixes both types.
        line.TYPE = text == "Failed" ? LogType::Error : LogType::Information;
        line.INFORMATION = text;
        lines.push_back(line);
    }
    STaskLogListItem entry;
    EXPECT_EQ(WriteTaskLogFile(name, lines, entry), 1);
    return entry;
}

} // namespace

TEST(AllTaskLogLines, FilesInListOrderThenPendingLinesAndAnUnreadableFileAddsNothing) {
    testsupport::TempFolder dir;
    testsupport::ScopedDataFolder folder{dir.Folder()};
    CTaskItem task;
    // second.log is listed first, so the order follows the list, not the names.
    task.AddLogListItem(WriteLogFile("second.log", {"Run 2", "Failed"}));
    task.AddLogListItem(WriteLogFile("first.log", {"Run 1"}));
    STaskLogListItem gone;
    gone.FILE_NAME = "deleted.log";
    // No file is written under this name.
    task.AddLogListItem(gone);
    task.AddLog(LogType::Information, "Pending");

    EXPECT_EQ(Texts(AllTaskLogLines(task)),
              (std::vector<std::string>{"0 Run 2", "2 Failed", "0 Run 1", "0 Pending"}));
    EXPECT_EQ(Texts(AllTaskLogLines(CTaskItem())), std::vector<std::string>{});
}
