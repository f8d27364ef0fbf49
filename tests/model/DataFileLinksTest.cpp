// The data files of the data folder are reached without following links: a link in place of a
// sub-folder or a file, or a FIFO in place of a file, is refused at once with a line in
// service.log, and nothing is read or written behind it.

#include "model/BackupHistoryFile.h"
#include "model/DataFileFrame.h"
#include "model/DataFolder.h"
#include "model/ServiceLog.h"
#include "model/TaskLogFiles.h"

#include "support/DataFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using testsupport::FolderEntries;
using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

namespace {

class DataFileLinks : public testsupport::DataFolderTest {
protected:
    std::string Data(const std::string& name) const { return m_dir.File(name); }
    std::string ServiceLog() const {
        return std::filesystem::exists(Data("service.log")) ? ReadWholeFile(Data("service.log")) : "";
    }
    TempFolder m_elsewhere;
};

std::vector<STaskLogListItem> OneEntry() {
    STaskLogListItem entry;
    entry.FILE_NAME = "task-20310304100000.log";
    return {entry};
}

} // namespace

// "Logs" replaced by a link to another folder: nothing is written, read or deleted behind it.
TEST_F(DataFileLinks, ALinkInPlaceOfASubFolderIsNeverFollowed) {
    WriteWholeFile(m_elsewhere.File("task-20310304100000.log"), "someone's file");
    std::filesystem::create_directory_symlink(m_elsewhere.Path(), Data("Logs"));

    EXPECT_EQ(SaveTaskLogList("task.log.list", OneEntry()), 0);
    std::vector<STaskLogListItem> list;
    EXPECT_EQ(LoadTaskLogList("task.log.list", list), 0);
    EXPECT_FALSE(RemoveDataFile(Data("Logs/task-20310304100000.log")));
    EXPECT_EQ(FolderEntries(m_elsewhere.Path()), std::vector<std::string>{"task-20310304100000.log"});
    EXPECT_EQ(ReadWholeFile(m_elsewhere.File("task-20310304100000.log")), "someone's file");
    EXPECT_NE(ServiceLog().find("Refused the data file: " + Data("Logs/task.log.list") +
                                " lies behind a link or something that is no folder."),
              std::string::npos)
        << ServiceLog();
}

// A FIFO in place of a history file: the load fails at once (a plain open would wait for a writer
// for good) and says why; a link in place of a file is not read through.
TEST_F(DataFileLinks, AFifoOrALinkInPlaceOfAFileIsRefusedAtOnce) {
    std::filesystem::create_directory(Data("History"));
    ASSERT_EQ(::mkfifo(Data("History/task.his").c_str(), 0600), 0);
    SBackupHistory history;
    EXPECT_EQ(LoadBackupHistory("task.his", history), 0);
    EXPECT_EQ(DataFileProblem(Data("History/task.his")), Data("History/task.his") + " is not a regular file");
    EXPECT_NE(
        ServiceLog().find("Refused the data file: " + Data("History/task.his") + " is not a regular file."),
        std::string::npos)
        << ServiceLog();

    ASSERT_TRUE(SaveBackupHistory("kept.his", history));
    std::filesystem::copy_file(Data("History/kept.his"), m_elsewhere.File("other.his"));
    std::filesystem::create_symlink(m_elsewhere.File("other.his"), Data("History/linked.his"));
    std::string bytes;
    EXPECT_FALSE(ReadDataFileBytes(Data("History/linked.his"), bytes));
    EXPECT_EQ(DataFileProblem(Data("History/linked.his")), Data("History/linked.his") + " is a link");
    EXPECT_EQ(DataFileProblem(Data("History/kept.his")), "");
    EXPECT_EQ(DataFileProblem(Data("History/missing.his")), "");
}
