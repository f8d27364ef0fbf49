// Backup retention on real files in a temporary folder, with the clock set.

#include "model/AllTaskLogLines.h"
#include "model/CTaskItem.h"
#include "platform/Clock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using platform::Clock;
using platform::DateTime;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {

// SUM_BACKUP_FILES matches the number of files here. An empty subDirectory means the run made no
// sub-folder of its own.
SBackupHistoryInfo Entry(const DateTime& time, std::vector<std::string> files,
                         std::string subDirectory = {}) {
    SBackupHistoryInfo entry;
    entry.SUM_BACKUP_FILES = static_cast<std::int32_t>(files.size());
    entry.SUB_DIRECTORY = std::move(subDirectory);
    entry.BACKUP_FILES = std::move(files);
    entry.BACKUP_YEAR = time.Year();
    entry.BACKUP_MONTH = time.Month();
    entry.BACKUP_DAY = time.Day();
    entry.BACKUP_HOUR = time.Hour();
    entry.BACKUP_MINUTE = time.Minute();
    entry.BACKUP_SECOND = time.Second();
    return entry;
}

// KEEP_TYPE 1 keeps entries by age, with KEEP_TIME counted in days. KEEP_TYPE 2 keeps the last
// KEEP_TIME entries. The tests expect any other type to keep everything. SUM_HISTORY starts equal
// to the entry count, and tests overwrite it where the count itself is being checked.
CTaskItem TaskKeeping(std::uint8_t keepType, std::int32_t keepTime, std::vector<SBackupHistoryInfo> entries) {
    CTaskItem task;
    task.BACKUP_OPTIONS.KEEP_TYPE = keepType;
    task.BACKUP_OPTIONS.KEEP_TIME = keepTime;
    task.m_History.SUM_HISTORY = static_cast<std::int32_t>(entries.size());
    task.m_History.ARRAY_BACKUP_HISTORY = std::move(entries);
    return task;
}

// The first backup file of every entry left, in order.
std::vector<std::string> FirstFiles(const CTaskItem& task) {
    std::vector<std::string> files;
    for (const SBackupHistoryInfo& entry : task.m_History.ARRAY_BACKUP_HISTORY)
        files.push_back(entry.BACKUP_FILES.empty() ? "" : entry.BACKUP_FILES.front());
    return files;
}

// Each test gets a fresh temporary folder and a clock fixed at now for the whole test.
class Retention : public ::testing::Test {
protected:
    // A task whose backup folder is the temporary folder.
    CTaskItem Keeping(std::uint8_t keepType, std::int32_t keepTime, std::vector<SBackupHistoryInfo> entries) {
        CTaskItem task = TaskKeeping(keepType, keepTime, std::move(entries));
        // DIRECTORY is the backup folder that retention limits its deletions to.
        task.BACKUP_OPTIONS.DIRECTORY = folder.Folder();
        return task;
    }
    // A file of the temporary folder, created with some content.
    std::string Backup(const std::string& name) {
        const std::string path = folder.File(name);
        // Parent folders are created first so that names with a sub-path, such as "run0/db.sql",
        // work.
        fs::create_directories(fs::path(path).parent_path());
        testsupport::WriteWholeFile(path, "-- dump of " + name + "\n");
        return path;
    }
    std::string SubFolder(const std::string& name) {
        fs::create_directories(folder.Path() / name);
        // The returned path is the one tests put into SUB_DIRECTORY.
        return folder.File(name);
    }
    // symlink_status looks at a link itself, so a link counts as existing even when it dangles.
    // fs::exists on the plain path would follow the link instead.
    bool Exists(const std::string& path) const { return fs::exists(fs::symlink_status(path)); }

    TempFolder folder;
    // now is declared before clock, and members are initialized in declaration order, so the
    // override's lambda never reads an uninitialized now.
    const DateTime now = DateTime::FromParts(2024, 3, 11, 10, 0, 0); // a Monday
    Clock::Override clock{[this] { return now; }};
};

// Keeps 7 days back from Monday 10:00. The entry from tomorrow stays. The entry exactly 7 days
// old, to the second, is deleted, so an age equal to the limit counts as expired. One second
// younger stays. The month-old entry goes together with its two files and its emptied sub-folder.
// The entry whose date does not exist stays.
TEST_F(Retention, KeepByAgeJudgesEveryEntryByItsOwnTime) {
    const std::string future = Backup("future.sql");
    const std::string sevenDays = Backup("seven-days.sql");
    const std::string justInside = Backup("just-inside.sql");
    const std::string inSubFolder = SubFolder("2024-02-01_0300");
    const std::string old1 = Backup("2024-02-01_0300/a.sql");
    const std::string old2 = Backup("2024-02-01_0300/b.sql.gz");
    const std::string noRealTime = Backup("no-real-time.sql");
    SBackupHistoryInfo invalid = Entry(now, {noRealTime});
    // Day 30 of month 2 is no real date, so the entry has no time to judge and is kept.
    invalid.BACKUP_MONTH = 2;
    invalid.BACKUP_DAY = 30;

    CTaskItem task = Keeping(1, 7,
                             {
                                 Entry(DateTime::FromParts(2024, 3, 12, 8, 0, 0), {future}),
                                 Entry(DateTime::FromParts(2024, 3, 4, 10, 0, 0), {sevenDays}),
                                 Entry(DateTime::FromParts(2024, 3, 4, 10, 0, 1), {justInside}),
                                 Entry(DateTime::FromParts(2024, 2, 1, 3, 0, 0), {old1, old2}, inSubFolder),
                                 invalid,
                             });
    // With 5 entries and 2 removed, a decrement would leave 7. The expected 3 shows the count is
    // reset from the entries that remain.
    task.m_History.SUM_HISTORY = 9;

    // True means at least one entry was removed.
    EXPECT_TRUE(task.DeleteExpiredBackups());
    EXPECT_EQ(FirstFiles(task), (std::vector<std::string>{future, justInside, noRealTime}));
    EXPECT_EQ(task.m_History.SUM_HISTORY, 3);
    EXPECT_TRUE(Exists(future));
    EXPECT_TRUE(Exists(justInside));
    EXPECT_TRUE(Exists(noRealTime));
    EXPECT_FALSE(Exists(sevenDays));
    EXPECT_FALSE(Exists(old1));
    EXPECT_FALSE(Exists(old2));
    EXPECT_FALSE(Exists(inSubFolder));

    // Nothing further has expired.
    EXPECT_FALSE(task.DeleteExpiredBackups());
    EXPECT_EQ(task.m_History.ARRAY_BACKUP_HISTORY.size(), 3u);
}

TEST_F(Retention, KeepByCountKeepsTheLastEntries) {
    std::vector<SBackupHistoryInfo> entries;
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) {
        const std::string sub = SubFolder("run" + std::to_string(i));
        files.push_back(Backup("run" + std::to_string(i) + "/db.sql"));
        // Times do not count: the oldest by position carries the newest time.
        entries.push_back(Entry(DateTime::FromParts(2024, 3, 10 - i, 1, 0, 0), {files.back()}, sub));
    }
    // Only entries 2 to 4, which is already within the limit of 3, so nothing is removed and the
    // call returns false.
    CTaskItem three = Keeping(2, 3, {entries.begin() + 2, entries.end()});
    EXPECT_FALSE(three.DeleteExpiredBackups());
    EXPECT_EQ(three.m_History.ARRAY_BACKUP_HISTORY.size(), 3u);

    CTaskItem five = Keeping(2, 3, entries);
    // With 5 entries the first two by position go, although their times are the newest.
    EXPECT_TRUE(five.DeleteExpiredBackups());
    EXPECT_EQ(FirstFiles(five), (std::vector<std::string>{files[2], files[3], files[4]}));
    EXPECT_EQ(five.m_History.SUM_HISTORY, 3);
    for (int i = 0; i < 5; ++i) {
        // Files 0 and 1 are deleted, and their run folders, now empty, are removed with them.
        EXPECT_EQ(Exists(files[i]), i >= 2) << files[i];
        EXPECT_EQ(Exists(folder.File("run" + std::to_string(i))), i >= 2) << i;
    }
}

// A file that a kept entry also lists is never deleted. The comparison uses a normalized path, so
// "fixed/./backup.sql" matches "fixed/backup.sql".
TEST_F(Retention, APathThatAKeptEntryListsStays) {
    // A task that always writes the same backup file, and one sub-folder shared by two runs.
    const std::string fixed = Backup("fixed/backup.sql");
    const std::string shared = SubFolder("shared");
    const std::string oldOnly = Backup("old-only.sql");
    const std::string spelledOtherwise = folder.Folder() + "fixed/./backup.sql";
    const DateTime old = DateTime::FromParts(2024, 1, 1, 0, 0, 0);

    // Keeps 1: the first entry expires. Its file oldOnly goes, but fixed and the shared sub-folder
    // stay because the kept entry lists both.
    CTaskItem byCount = Keeping(2, 1, {Entry(old, {fixed, oldOnly}, shared), Entry(old, {fixed}, shared)});
    EXPECT_TRUE(byCount.DeleteExpiredBackups());
    EXPECT_EQ(byCount.m_History.ARRAY_BACKUP_HISTORY.size(), 1u);
    EXPECT_TRUE(Exists(fixed));
    EXPECT_TRUE(Exists(shared));
    EXPECT_FALSE(Exists(oldOnly));

    // Keeps 30 days: the old entry expires, but the kept entry lists the same file in another
    // spelling, so the file stays.
    CTaskItem byAge = Keeping(1, 30, {Entry(old, {fixed}), Entry(now, {spelledOtherwise})});
    EXPECT_TRUE(byAge.DeleteExpiredBackups());
    EXPECT_TRUE(Exists(fixed));

    // Once no entry lists it, the file goes.
    CTaskItem last = Keeping(1, 30, {Entry(old, {fixed}), Entry(now, {})});
    EXPECT_TRUE(last.DeleteExpiredBackups());
    EXPECT_FALSE(Exists(fixed));
}

// A clock set far ahead (a dead battery, a restored machine) makes every entry look expired; the
// newest run, the last entry whatever time it carries, is kept all the same.
TEST_F(Retention, TheNewestRunStaysWhateverTheClockSays) {
    // monthAgo is 30 days before now, so with 1 or 7 days the first two entries expire. The last
    // entry is 50 days old but is kept as the newest run. With 10000 days nothing expires and the
    // call returns false.
    const DateTime monthAgo = DateTime::FromParts(2024, 2, 10, 10, 0, 0);
    for (const std::int32_t keepTime : {1, 7, 10000}) {
        SCOPED_TRACE(keepTime);
        // The files are written again on each pass because the previous pass deleted first and
        // second.
        const std::string first = Backup("first.sql");
        const std::string second = Backup("second.sql");
        const std::string newest = Backup("newest.sql");
        // The newest run was made while the clock was set back further still.
        CTaskItem task =
            Keeping(1, keepTime,
                    {Entry(monthAgo, {first}), Entry(monthAgo + platform::DateTimeSpan(60), {second}),
                     Entry(monthAgo - platform::DateTimeSpan(86400 * 20), {newest})});
        EXPECT_EQ(task.DeleteExpiredBackups(), keepTime < 10000);
        EXPECT_EQ(FirstFiles(task).back(), newest);
        EXPECT_TRUE(Exists(newest));
        EXPECT_EQ(Exists(first), keepTime == 10000);
        EXPECT_EQ(Exists(second), keepTime == 10000);
        // Nothing more goes: the newest stays for good.
        EXPECT_FALSE(task.DeleteExpiredBackups());
        EXPECT_TRUE(Exists(newest));
    }
}

// A keep time of zero or less under types 1 and 2, and the types 0, 3 and 255, remove nothing.
// SUM_HISTORY also stays at 7 against 3 entries, so it is reset only when something is removed.
TEST_F(Retention, KeepTimeOfZeroOrLessAndOtherTypesKeepEverything) {
    const std::string file = Backup("backup.sql");
    const DateTime old = DateTime::FromParts(2000, 1, 1, 0, 0, 0);
    const struct {
        std::uint8_t type;
        std::int32_t time;
    } cases[] = {{0, 5}, {1, 0}, {1, -5}, {2, 0}, {2, -3}, {3, 1}, {255, 1}};
    for (const auto& c : cases) {
        CTaskItem task =
            Keeping(c.type, c.time, {Entry(old, {file}), Entry(old, {file}), Entry(old, {file})});
        task.m_History.SUM_HISTORY = 7;
        EXPECT_FALSE(task.DeleteExpiredBackups()) << int(c.type) << " " << c.time;
        EXPECT_EQ(task.m_History.ARRAY_BACKUP_HISTORY.size(), 3u);
        EXPECT_EQ(task.m_History.SUM_HISTORY, 7);
        EXPECT_TRUE(Exists(file));
    }
    // An empty history has nothing to remove and returns false.
    CTaskItem empty = Keeping(1, 1, {});
    EXPECT_FALSE(empty.DeleteExpiredBackups());
}

// Keeps 1, so the first two entries expire. The first lists a link to a file, a folder, a path
// that does not exist, and a sub-folder that is a link. The link, its target, the folder with its
// contents, the linked folder and that folder's target all stay, and the missing path does not
// stop the run. The second entry's file goes, but its sub-folder keeps another file and stays.
TEST_F(Retention, OnlyRegularFilesAreDeleted) {
    const std::string elsewhere = Backup("elsewhere/precious.txt");
    const std::string link = folder.File("link.sql");
    fs::create_symlink(elsewhere, link);
    const std::string folderListedAsFile = SubFolder("listed-folder");
    Backup("listed-folder/inside.txt");
    const std::string busySub = SubFolder("busy");
    const std::string busyBackup = Backup("busy/backup.sql");
    const std::string stranger = Backup("busy/other.txt");
    const std::string gone = folder.File("gone.sql");
    const std::string linkedFolder = folder.File("linked-folder");
    fs::create_directory_symlink(SubFolder("target-folder"), linkedFolder);

    CTaskItem task = Keeping(2, 1,
                             {
                                 Entry(now, {link, folderListedAsFile, gone}, linkedFolder),
                                 Entry(now, {busyBackup}, busySub),
                                 Entry(now, {}),
                             });
    EXPECT_TRUE(task.DeleteExpiredBackups());
    EXPECT_EQ(task.m_History.ARRAY_BACKUP_HISTORY.size(), 1u);
    EXPECT_TRUE(Exists(link));
    EXPECT_TRUE(Exists(elsewhere));
    EXPECT_TRUE(Exists(folderListedAsFile + "/inside.txt"));
    EXPECT_TRUE(Exists(linkedFolder));
    EXPECT_TRUE(Exists(folder.File("target-folder")));
    EXPECT_FALSE(Exists(busyBackup));
    // A run's sub-folder that still holds other files stays.
    EXPECT_TRUE(Exists(stranger));
    EXPECT_TRUE(Exists(busySub));
}

// A history file is outside input: an expired entry may list any path. Retention deletes only
// regular files in the task's backup folder or a run's sub-folder of it, never through a link;
// everything else stays on disk, leaves the history with the expired entry and is named in a
// warning line.
TEST_F(Retention, PathsOutsideTheBackupFolderOrBehindALinkStay) {
    // A second temporary folder stands for places outside the backup folder.
    TempFolder elsewhere;
    const std::string precious = elsewhere.File("precious.txt");
    testsupport::WriteWholeFile(precious, "not a backup");
    const std::string deep = elsewhere.File("a/b/deep.txt");
    fs::create_directories(elsewhere.Path() / "a/b");
    testsupport::WriteWholeFile(deep, "not a backup either");
    fs::create_directory(elsewhere.Path() / "empty");
    const std::string linkedRun = folder.File("linked-run");
    // Links inside the backup folder that point outside it, one as a run folder and one further
    // down a listed path.
    fs::create_directory_symlink(elsewhere.Path(), linkedRun);
    fs::create_directory_symlink(elsewhere.Path() / "a", folder.Path() / "linked-a");
    const std::string own = Backup("own.sql");
    const std::string ownInRun = Backup("2024-03-01_10-00-00/own.sql");

    // Each planted path reaches a file outside the backup folder in a different way. One is a
    // plain absolute path, one climbs out with "..", and one goes through a run folder that is a
    // link. Another goes through a link deeper in the path, and the last climbs out of a run
    // folder through a sub-folder "x" that does not exist.
    const std::vector<std::string> planted = {
        precious, // another folder
        folder.Folder() + "../" + fs::path(elsewhere.Path()).filename().string() + "/precious.txt",
        linkedRun + "/precious.txt",        // a run folder that is a link
        folder.File("linked-a/b/deep.txt"), // a link further down
        folder.File("2024-03-01_10-00-00/x/../../../") + fs::path(elsewhere.Path()).filename().string() +
            "/precious.txt",
    };
    std::vector<std::string> listed = planted;
    listed.push_back(own);
    listed.push_back(ownInRun);
    // Keeps 1, so the entry listing everything and the entry whose SUB_DIRECTORY lies outside both
    // expire. The third, empty entry stays.
    CTaskItem task = Keeping(2, 1,
                             {Entry(now, listed, folder.File("2024-03-01_10-00-00")),
                              Entry(now, {}, elsewhere.File("empty")), Entry(now, {})});
    EXPECT_TRUE(task.DeleteExpiredBackups());

    EXPECT_EQ(task.m_History.ARRAY_BACKUP_HISTORY.size(), 1u);
    EXPECT_TRUE(Exists(precious));
    EXPECT_TRUE(Exists(deep));
    EXPECT_TRUE(Exists(elsewhere.File("empty"))) << "an empty folder elsewhere is no run folder";
    EXPECT_FALSE(Exists(own));
    EXPECT_FALSE(Exists(ownInRun));
    // Deleting ownInRun leaves the run folder empty, so the folder is removed too.
    EXPECT_FALSE(Exists(folder.File("2024-03-01_10-00-00"))) << "the emptied run folder goes";

    std::vector<std::string> warnings;
    // Collects only the warning lines from everything the task logged.
    for (const STaskLogItem& line : AllTaskLogLines(task))
        if (line.TYPE == LogType::Warning)
            warnings.push_back(line.INFORMATION);
    // Warnings come in listing order, one for each planted path, then one for the outside
    // sub-folder. Because the list must match exactly, the task's own files and the removed run
    // folder produce no warning.
    std::vector<std::string> expected;
    for (const std::string& path : planted)
        expected.push_back("Not deleted, not a file or run folder in the backup folder of the task: " + path);
    expected.push_back("Not deleted, not a file or run folder in the backup folder of the task: " +
                       elsewhere.File("empty"));
    EXPECT_EQ(warnings, expected);
}

} // namespace
