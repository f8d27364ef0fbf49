// Backup to SQL files (task type 1): what a run may write, replace and record. Every file of a run
// gets its own name, and so does every run of tasks sharing a folder; a run that fails leaves the
// file of an earlier run as it was; a file that is not the task's own is never replaced, written
// through a link or written into; a link another account put on the way refuses the run; a file
// with a failed step is not recorded; failed saves of the history and the log fail the run.

#include "BackupToSqlFilesFixture.h"
#include "model/Globals.h"
#include "model/TaskFileLists.h"
#include "platform/FormatText.h"
#include "platform/SevenZip.h"
#include "support/AnotherAccount.h"
#include "support/DataFiles.h"
#include "support/FileSizeLimit.h"
#include "support/Process.h"

#include <cctype>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::FolderEntries;

namespace {

struct stat Status(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

class BackupFilesKept : public BackupToSqlFiles {
protected:
    // A small database with a table of the given number of rows of 100 bytes.
    void FillTable(const std::string& table, int rows) {
        m_db.Exec("CREATE TABLE `" + m_small.Name() + "`.`" + table +
                  "` (id INT PRIMARY KEY, pad CHAR(100))");
        m_db.Exec("INSERT INTO `" + m_small.Name() + "`.`" + table + "` SELECT seq, REPEAT('p', 100) FROM `" +
                  m_small.Name() + "`.seq_1_to_" + std::to_string(rows));
    }

    ScratchDatabase m_small{m_db, "kept"};
};

} // namespace

// Every file of a run gets a name of its own: a file whose name an earlier file of the run has (a
// format without the database, names that meet once joined: "shop_order.items" and
// "shop.order_items", names that differ in case) is numbered before its extension, with a warning
// line that names it, and every table is backed up every run.
TEST_F(BackupFilesKept, EveryFileOfARunHasItsOwnName) {
    ScratchDatabase other(m_db, "other");
    ScratchDatabase order(m_db, m_small.Name()); // m_small.Name() + "_" + suffix
    const std::string suffix = order.Name().substr(m_small.Name().size() + 1);
    FillTable("ta", 2);
    FillTable("tc", 2);
    m_db.Exec("CREATE TABLE `" + other.Name() + "`.tb (id INT)");
    m_db.Exec("CREATE TABLE `" + m_small.Name() + "`.`" + suffix + "_items` (shop INT)");
    m_db.Exec("CREATE TABLE `" + order.Name() + "`.items (ord INT)");
    m_db.Exec("CREATE TABLE `" + m_small.Name() + "`.`Tc` (upper_case INT)");
    const SDatabaseInfo first = WholeDatabase(m_small.Name());
    const SDatabaseInfo second = WholeDatabase(other.Name());
    const SDatabaseInfo third = WholeDatabase(order.Name());
    struct Case {
        std::uint8_t mode;
        std::string format;
        std::vector<SDatabaseInfo> databases;
        std::function<std::string(const std::string&, const std::string&)> stem; // of database, table
    } cases[] = {
        {FileMode::FilePerDatabase,
         "%HOST%_%DATE%_%TIME%",
         {first, second},
         [](const std::string&, const std::string&) { return "127.0.0.1_2024-05-01_09-30-00"; }},
        {FileMode::FilePerTable,
         "%DATABASE%",
         {first},
         [](const std::string& d, const std::string&) { return d; }},
        {FileMode::FilePerTable,
         "%DATABASE%_%TABLE%",
         {first, third},
         [](const std::string& d, const std::string& t) { return d + "_" + t; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The files in the order the run writes them: each database, each of its tables (the
        // database alone with a file per database); the second of a name (in any case) and on get
        // 2, 3, ...
        struct File {
            std::string name, plain, table;
        };
        std::vector<File> files;
        std::map<std::string, int> seen;
        for (const SDatabaseInfo& database : c.databases) {
            std::vector<std::string> tables;
            for (const STableInfo& table : database.TABLES)
                tables.push_back(table.TABLE_NAME);
            if (c.mode == FileMode::FilePerDatabase)
                tables = {tables.front()};
            for (const std::string& table : tables) {
                const std::string stem =
                    c.stem(database.DATABASE, c.mode == FileMode::FilePerTable ? table : "");
                std::string key = stem;
                std::transform(key.begin(), key.end(), key.begin(),
                               [](unsigned char ch) { return std::tolower(ch); });
                const int number = ++seen[key];
                files.push_back({number == 1 ? stem + ".sql" : stem + "_" + std::to_string(number) + ".sql",
                                 stem + ".sql", table});
            }
        }
        const std::int32_t index = AddTask(c.databases, [&](SBackupOptions& o) {
            o.FILE_MODE = c.mode;
            o.FILE_NAME_FORMAT = c.format;
            o.TABLESPACES = o.FUNCTIONS = o.PROCEDURES = o.EVENTS = 0;
        });
        RunToEnd(index);
        EXPECT_EQ(ErrorLines(index), Names());
        Names expected, names;
        for (const File& file : files) {
            expected.push_back(m_out.File(file.name));
            names.push_back(file.name);
            EXPECT_NE(ReadWholeFile(m_out.File(file.name)).find("CREATE TABLE `" + file.table + "`"),
                      std::string::npos)
                << file.name;
            if (file.name != file.plain) {
                EXPECT_TRUE(Logged(index, "Another file of this run has the name " + m_out.File(file.plain) +
                                              ": this backup file is named " + m_out.File(file.name)))
                    << file.name;
            }
        }
        EXPECT_GT(std::set<std::string>(names.begin(), names.end()).size(), seen.size())
            << "names met in the run";
        EXPECT_EQ(LatestFiles(index), expected);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(FolderEntries(m_out.Path()), names);
        for (const std::string& name : names)
            fs::remove(m_out.File(name));
    }
}

// A numbered name never takes the plain name of another table of the run: with a format that leaves
// out the database, the second table q1_data does not take the name of the table q1_data_2, whose
// file, replayed with the client, gives that table back.
TEST_F(BackupFilesKept, ANumberedNameNeverTakesAnotherTablesPlainName) {
    ScratchDatabase other(m_db, "acct");
    m_db.Exec("CREATE TABLE `" + m_small.Name() + "`.q1_data (first INT)");
    m_db.Exec("CREATE TABLE `" + other.Name() + "`.q1_data (second INT)");
    m_db.Exec("CREATE TABLE `" + other.Name() + "`.q1_data_2 (own INT)");
    m_db.Exec("INSERT INTO `" + other.Name() + "`.q1_data_2 VALUES (7)");
    const std::int32_t index =
        AddTask({WholeDatabase(m_small.Name()), WholeDatabase(other.Name())}, [](SBackupOptions& o) {
            o.FILE_MODE = FileMode::FilePerTable;
            o.FILE_NAME_FORMAT = "acct_%TABLE%";
            o.TABLESPACES = o.FUNCTIONS = o.PROCEDURES = o.EVENTS = 0;
        });
    RunToEnd(index);
    EXPECT_EQ(ErrorLines(index), Names());
    const struct {
        const char* name;
        const char* creates;
    } files[] = {
        {"acct_q1_data.sql", "CREATE TABLE `q1_data` (\n  `first`"},
        {"acct_q1_data_3.sql", "CREATE TABLE `q1_data` (\n  `second`"},
        {"acct_q1_data_2.sql", "CREATE TABLE `q1_data_2`"},
    };
    for (const auto& file : files)
        EXPECT_NE(ReadWholeFile(m_out.File(file.name)).find(file.creates), std::string::npos) << file.name;
    EXPECT_TRUE(Logged(index, "Another file of this run has the name " + m_out.File("acct_q1_data.sql") +
                                  ": this backup file is named " + m_out.File("acct_q1_data_3.sql")));

    m_db.Exec("DROP TABLE `" + other.Name() + "`.q1_data_2");
    ASSERT_EQ(m_db.RunClientOnFile(m_out.File("acct_q1_data_2.sql"), other.Name()), 0);
    EXPECT_EQ(m_db.Scalar("SELECT own FROM `" + other.Name() + "`.q1_data_2"), "7");
}

// A password-protected archive that cannot be made (here a zip password beyond ASCII, which the
// archiver refuses) fails the run with the reason, and the log says that the dump is kept as plain
// SQL, without the password.
TEST_F(BackupFilesKept, APasswordArchiveThatCannotBeMadeSaysThePlainFileIsKept) {
    FillTable("ta", 2);
    const SDatabaseInfo database = WholeDatabase(m_small.Name());
    for (std::uint8_t single : std::initializer_list<std::uint8_t>{0, 1}) {
        SCOPED_TRACE(static_cast<int>(single));
        const std::int32_t index = AddTask({database}, [&](SBackupOptions& o) {
            o.FILE_NAME_FORMAT = "plain";
            o.COMPRESSION = Compression::Archive;
            o.COMPRESSION_FORMAT = ArchiveFormat::Zip;
            o.COMPRESSION_SINGLE_ARCHIVE = single;
            o.ZIP_PASSWORD = "P\xC3\xA4sswort";
        });
        RunToEnd(index);
        const std::string path = m_out.File("plain.sql");
        const Names errors = ErrorLines(index);
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_TRUE(
            errors[0].ends_with("(the zip format takes an archive password of ASCII characters only)"))
            << errors[0];
        EXPECT_TRUE(Logged(index, "The password-protected archive was not made: the backup file is kept as "
                                  "plain SQL, without the password - " +
                                      path));
        EXPECT_EQ(LatestFiles(index), Names{path});
        EXPECT_NE(ReadWholeFile(path).find("CREATE TABLE `ta`"), std::string::npos);
        EXPECT_EQ(FolderEntries(m_out.Path()), Names{"plain.sql"});
        fs::remove(path);
    }
}

TEST_F(BackupFilesKept, AFailedRunLeavesTheEarlierFileAsItWas) {
    FillTable("t", 3000);
    const std::string fixed = m_out.File("fixed.sql");
    struct Case {
        std::string name;
        std::function<void(SBackupOptions&)> change;
        std::string path;
    } cases[] = {
        {"a name without macros", [](SBackupOptions& o) { o.FILE_NAME_FORMAT = "daily"; },
         m_out.File("daily.sql")},
        {"a fixed file",
         [&](SBackupOptions& o) {
             o.BACKUP_TYPE = BackupType::OneFixedFile;
             o.BACKUP_FILE = fixed;
         },
         fixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t index = AddTask({WholeDatabase(m_small.Name())}, c.change);
        RunToEnd(index);
        ASSERT_EQ(LatestFiles(index), Names{c.path});
        const std::string good = ReadWholeFile(c.path);
        ASSERT_GT(good.size(), 300000u);
        {
            // The disk fills up halfway through the second run (a minute later: a log file of its own).
            m_elapsedSeconds += 60;
            testsupport::FileSizeLimit limit(good.size() / 2);
            RunToEnd(index);
        }
        // One line, with the system's reason, and no bare "Failed!" for the step it cut.
        EXPECT_EQ(ErrorLines(index),
                  (Names{"Failed to write the backup file! - " + c.path + " (File too large)"}));
        EXPECT_TRUE(ReadWholeFile(c.path) == good) << "the earlier backup is whole";
        EXPECT_EQ(ReadTaskBackupHistory(Task(index)).ARRAY_BACKUP_HISTORY.size(), 1u);
        EXPECT_EQ(FolderEntries(m_out.Path()), Names{fs::path(c.path).filename().string()})
            << "nothing else left";
        fs::remove(c.path);
    }
}

TEST_F(BackupFilesKept, AnotherTasksFileOfTheSameNameIsKeptAndTheTasksOwnIsReplaced) {
    FillTable("t", 10);
    const SDatabaseInfo database = WholeDatabase(m_small.Name());
    for (std::uint8_t compression : std::initializer_list<std::uint8_t>{0, 1}) {
        SCOPED_TRACE(static_cast<int>(compression));
        // Both tasks run in the same second: their files have one name.
        const auto change = [&](SBackupOptions& o) { o.COMPRESSION = compression; };
        const std::int32_t first = AddTask({database}, change);
        RunToEnd(first);
        const Names files = LatestFiles(first);
        ASSERT_EQ(files.size(), 1u);
        const std::string good = ReadWholeFile(files[0]);
        const ino_t inode = Status(files[0]).st_ino;

        // The second task's file takes the name numbered before the extension.
        const std::int32_t second = AddTask({database}, change);
        RunToEnd(second);
        const std::string numbered = m_out.File(compression == 0 ? "127.0.0.1_2024-05-01_09-30-00_2.sql"
                                                                 : "127.0.0.1_2024-05-01_09-30-00_2.sql.gz");
        EXPECT_EQ(ErrorLines(second), Names());
        EXPECT_EQ(LatestFiles(second), Names{numbered});
        EXPECT_EQ(Status(files[0]).st_ino, inode);
        EXPECT_TRUE(ReadWholeFile(files[0]) == good);
        EXPECT_EQ(FolderEntries(m_out.Path()),
                  (Names{fs::path(files[0]).filename().string(), fs::path(numbered).filename().string()}));

        RunToEnd(first);
        EXPECT_EQ(ErrorLines(first), Names());
        EXPECT_EQ(ReadTaskBackupHistory(Task(first)).ARRAY_BACKUP_HISTORY.size(), 2u);
        EXPECT_EQ(LatestFiles(first), files);
        EXPECT_NE(Status(files[0]).st_ino, inode) << "its own earlier backup is replaced";
        fs::remove(files[0]);
        fs::remove(numbered);
    }
}

// A format whose own text fills a file name still gives each run a file of its own: the text gives
// up its end, the date and the time stay, and the second run, a second later, keeps the first run's
// file, compressed or not.
TEST_F(BackupFilesKept, RunsOfAFormatAsLongAsAFileNameEachKeepTheirFile) {
    FillTable("t", 2);
    const SDatabaseInfo database = WholeDatabase(m_small.Name());
    const std::string formats[] = {std::string(300, 'A') + "_%DATE%_%TIME%",
                                   std::string(230, 'A') + "_%DATABASE%_%DATE%_%TIME%"};
    for (const std::string& format : formats)
        for (std::uint8_t compression : std::initializer_list<std::uint8_t>{0, 1}) {
            SCOPED_TRACE(format.substr(format.find('_')) + " compression " + std::to_string(compression));
            const std::int32_t index = AddTask({database}, [&](SBackupOptions& o) {
                o.FILE_NAME_FORMAT = format;
                o.FILE_MODE = FileMode::FilePerDatabase;
                o.COMPRESSION = compression;
            });
            Names files;
            for (int run = 0; run < 2; ++run) {
                if (run > 0)
                    m_elapsedSeconds += 1;
                RunToEnd(index);
                EXPECT_EQ(ErrorLines(index), Names());
                EXPECT_EQ(LinesOfType(index, LogType::Warning), Names()) << "no name was taken";
                const Names latest = LatestFiles(index);
                ASSERT_EQ(latest.size(), 1u);
                const DateTime at = kRunTime + DateTimeSpan(m_elapsedSeconds.load());
                const std::string time = FormatText("_%02d-%02d-%02d", at.Hour(), at.Minute(), at.Second());
                EXPECT_NE(latest[0].find(time + ".sql"), std::string::npos) << latest[0];
                if (format.find("%DATABASE%") != std::string::npos) {
                    EXPECT_NE(latest[0].find("_" + m_small.Name() + "_"), std::string::npos) << latest[0];
                }
                files.push_back(latest[0]);
            }
            EXPECT_EQ(FolderEntries(m_out.Path()), FileNames(files)) << "both runs' files are kept";
            EXPECT_EQ(ReadTaskBackupHistory(Task(index)).ARRAY_BACKUP_HISTORY.size(), 2u);
            for (const std::string& file : files)
                fs::remove(file);
            m_elapsedSeconds += 60;
        }
}

// Tasks that back up into one folder in the same minute each get a file of their own, claimed when
// it is put in place and numbered on a clash; the log says which name was taken, and the history
// records it, so the keep settings and the restore find it. An archive of each file holds the file
// under the archive's own name.
TEST_F(BackupFilesKept, TasksSharingAFolderEachGetAFileOfTheirOwn) {
    FillTable("t", 10);
    const SDatabaseInfo database = WholeDatabase(m_small.Name());
    struct Case {
        std::uint8_t compression;
        std::string extension;
    } cases[] = {
        {Compression::None, ".sql"}, {Compression::Gzip, ".sql.gz"}, {Compression::Archive, ".sql.7z"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string stem = m_out.File("127.0.0.1_2024-05-01_09-30-00");
        const Names expected = {stem + c.extension, stem + "_2" + c.extension, stem + "_3" + c.extension};
        std::vector<std::int32_t> tasks;
        for (int i = 0; i < 3; ++i) {
            tasks.push_back(AddTask({database}, [&](SBackupOptions& o) {
                o.COMPRESSION = c.compression;
                o.KEEP_TYPE = KeepType::NewestCopies;
                o.KEEP_TIME = 1;
            }));
            RunToEnd(tasks.back());
        }
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(ErrorLines(tasks[i]), Names());
            EXPECT_EQ(LatestFiles(tasks[i]), Names{expected[i]});
            EXPECT_EQ(Logged(tasks[i], "The backup file " + expected[0] +
                                           " already exists; this backup is saved as " + expected[i]),
                      i > 0);
        }
        EXPECT_EQ(FolderEntries(m_out.Path()).size(), 3u);
        if (c.compression == Compression::None)
            ExpectReplaysAs({expected[1]}, m_small.Name());
        if (c.compression == Compression::Archive) {
            // Each archive holds its dump under its own name: unpacked into one folder, all stay.
            TempFolder unpacked;
            Names members;
            for (const std::string& archive : expected) {
                EXPECT_EQ(testsupport::RunProcess(
                              {platform::SevenZip::Locate(""), "x", "-y", "-o" + unpacked.Folder(), archive})
                              .exitCode,
                          0);
                members.push_back(fs::path(archive).stem().string());
            }
            std::sort(members.begin(), members.end());
            EXPECT_EQ(FolderEntries(unpacked.Path()), members);
            ExpectReplaysAs({unpacked.File(members[2])}, m_small.Name());
        }

        // A minute later the second task's next run lets its own earlier copy go, and only that.
        m_elapsedSeconds += 60;
        RunToEnd(tasks[1]);
        EXPECT_EQ(ErrorLines(tasks[1]), Names());
        EXPECT_FALSE(fs::exists(expected[1]));
        EXPECT_TRUE(fs::exists(expected[0]));
        EXPECT_TRUE(fs::exists(expected[2]));
        m_elapsedSeconds -= 60;
        for (const std::string& name : FolderEntries(m_out.Path()))
            fs::remove(m_out.File(name));
    }
}

// Two tasks of one format (or task name) as long as a file name share a folder and run together
// twice in a minute: the second task's file takes a numbered name both times, and the number keeps
// the whole time in the name, so its second run never takes the name of its first and both stay.
TEST_F(BackupFilesKept, ANumberedLongNameKeepsItsTimeSoNoRunTakesAnEarlierRunsFile) {
    FillTable("t", 2);
    const SDatabaseInfo database = WholeDatabase(m_small.Name());
    const struct {
        std::uint8_t compression, format, single;
    } cases[] = {{Compression::None, ArchiveFormat::SevenZip, 0},
                 {Compression::Gzip, ArchiveFormat::SevenZip, 0},
                 {Compression::Archive, ArchiveFormat::SevenZip, 0},
                 {Compression::Archive, ArchiveFormat::Zip, 0},
                 {Compression::Archive, ArchiveFormat::Zip, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatText("compression %d format %d single %d", c.compression, c.format, c.single));
        std::vector<std::int32_t> tasks;
        for (int i = 0; i < 2; ++i) {
            tasks.push_back(AddTask({database}, [&](SBackupOptions& o) {
                o.FILE_NAME_FORMAT = std::string(300, 'A') + "_%DATE%_%TIME%";
                o.COMPRESSION = c.compression;
                o.COMPRESSION_FORMAT = c.format;
                o.COMPRESSION_SINGLE_ARCHIVE = c.single;
            }));
            Task(tasks.back()).SetTaskName(std::string(300, 'N'));
        }
        Names numbered;
        for (int run = 0; run < 2; ++run) {
            m_elapsedSeconds += 1;
            for (std::int32_t task : tasks) {
                RunToEnd(task);
                EXPECT_EQ(ErrorLines(task), Names());
            }
            const Names latest = LatestFiles(tasks[1]);
            ASSERT_EQ(latest.size(), 1u);
            const DateTime at = kRunTime + DateTimeSpan(m_elapsedSeconds.load());
            const std::string stamp =
                c.single == 1 ? FormatText("_%02d%02d%02d_2.", at.Hour(), at.Minute(), at.Second())
                              : FormatText("_%02d-%02d-%02d_2.", at.Hour(), at.Minute(), at.Second());
            EXPECT_NE(latest[0].find(stamp), std::string::npos) << latest[0];
            numbered.push_back(latest[0]);
        }
        EXPECT_NE(numbered[0], numbered[1]);
        for (const std::string& file : numbered)
            EXPECT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(FolderEntries(m_out.Path()).size(), 4u) << "every run's file is kept";
        for (const std::string& name : FolderEntries(m_out.Path()))
            fs::remove(m_out.File(name));
        m_elapsedSeconds += 60;
    }
}

TEST_F(BackupFilesKept, NothingIsWrittenThroughALinkOrIntoAFileSomeoneElsePutThere) {
    FillTable("t", 10);
    TempFolder elsewhere;
    const std::string victim = elsewhere.File("victim");
    const std::string path = m_out.File("planted.sql");
    struct Case {
        std::string name;
        std::uint8_t backupType;
        bool link;
    } cases[] = {
        {"new files, a link", BackupType::NewFiles, true},
        {"new files, a file of another user", BackupType::NewFiles, false},
        {"a fixed file, a link", BackupType::OneFixedFile, true},
        {"a fixed file, a file of another user", BackupType::OneFixedFile, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteWholeFile(victim, "victim");
        int planted = -1;
        if (c.link) {
            fs::create_symlink(victim, path);
        } else {
            testsupport::WriteWholeFile(path, "planted");
            ::chmod(path.c_str(), 0666);
            planted = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        }
        const std::int32_t index = AddTask({WholeDatabase(m_small.Name())}, [&](SBackupOptions& o) {
            o.BACKUP_TYPE = c.backupType;
            o.BACKUP_FILE = path;
            o.FILE_NAME_FORMAT = "planted";
        });
        RunToEnd(index);

        EXPECT_EQ(ReadWholeFile(victim), "victim");
        if (planted >= 0) {
            char bytes[16] = {};
            EXPECT_EQ(::pread(planted, bytes, sizeof bytes, 0), 7);
            EXPECT_EQ(std::string(bytes), "planted") << "the other user's file never receives the dump";
            ::close(planted);
        }
        if (c.backupType == 2) {
            // The backup takes a name of its own beside what was there.
            EXPECT_EQ(ErrorLines(index), Names());
            EXPECT_EQ(LatestFiles(index), Names{m_out.File("planted_2.sql")});
            EXPECT_EQ(S_ISLNK(Status(path).st_mode), c.link) << "what was there stays";
            EXPECT_EQ(FolderEntries(m_out.Path()), (Names{"planted.sql", "planted_2.sql"}));
            fs::remove(m_out.File("planted_2.sql"));
        } else {
            EXPECT_EQ(ErrorLines(index), Names());
            EXPECT_EQ(LatestFiles(index), Names{path});
            const struct stat info = Status(path);
            EXPECT_TRUE(S_ISREG(info.st_mode)) << "the link is replaced by the backup";
            EXPECT_EQ(info.st_mode & 07777, 0600u);
            EXPECT_NE(ReadWholeFile(path).find("CREATE TABLE `t`"), std::string::npos);
            EXPECT_EQ(FolderEntries(m_out.Path()), Names{"planted.sql"});
        }
        fs::remove(path);
    }
}

TEST_F(BackupFilesKept, FailedSavesOfTheHistoryAndTheLogAreLoggedAndFailTheRun) {
    FillTable("t", 10);
    // Nothing can be made below a regular file (whoever runs the test).
    TempFolder elsewhere;
    testsupport::WriteWholeFile(elsewhere.File("file"), "x");
    const std::string dataFolder = elsewhere.File("file") + "/data/";
    std::int32_t index = 0;
    {
        const testsupport::ScopedDataFolder folder(dataFolder);
        index = AddTask({WholeDatabase(m_small.Name())});
        RunToEnd(index);
    }

    EXPECT_EQ(
        ErrorLines(index),
        (Names{"Failed to save the backup history file nightly.his in the data folder " + dataFolder + "!",
               "Failed to save the task log in the data folder " + dataFolder + "!"}));
    EXPECT_TRUE(ReadTaskLogList(Task(index)).empty());
    EXPECT_TRUE(Logged(index, "Finished")) << "the lines stay pending";
    const Names files = FolderEntries(m_out.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(ReadWholeFile(m_out.File(files[0])).find("CREATE TABLE `t`"), std::string::npos)
        << "the backup itself is whole";
}

using testsupport::MembersFolder;
using testsupport::RefusedLinkText;
using testsupport::RootsFolder;
using testsupport::SwapForMembersLink;

// Root's task backs up into a folder a member owns and keeps the newest copy. After a run the
// member swaps that folder for a link to a folder of root's that holds a file of the earlier
// backup's name: the next run is refused with one line naming the link, writes nothing behind it
// and deletes nothing there. A link of root's own on the way (to another disk) is followed.
TEST_F(BackupFilesKept, AMembersLinkOnTheWayRefusesTheRunAndNothingIsWrittenOrDeletedBehindIt) {
    FillTable("t", 10);
    TempFolder root;
    const std::string member = MembersFolder(root.File("member"));
    fs::create_directories(root.File("disk/backups"));
    fs::create_directory_symlink(root.File("disk"), root.File("mounted")); // root's, in root's folder
    struct Case {
        std::string name;
        std::string folder; // where the files go, as the task names it
        std::uint8_t backupType;
    } cases[] = {
        {"new files", MembersFolder(member + "/dumps") + "/", BackupType::NewFiles},
        {"a fixed file", MembersFolder(member + "/fixed") + "/", BackupType::OneFixedFile},
        {"new files through root's link", root.File("mounted/backups/"), BackupType::NewFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t index = AddTask({WholeDatabase(m_small.Name())}, [&](SBackupOptions& o) {
            o.BACKUP_TYPE = c.backupType;
            o.DIRECTORY = c.backupType == BackupType::NewFiles ? c.folder : "";
            o.BACKUP_FILE = c.backupType == BackupType::NewFiles ? "" : c.folder + "fixed.sql";
            o.KEEP_TYPE = KeepType::NewestCopies;
            o.KEEP_TIME = 1;
        });
        RunToEnd(index);
        ASSERT_EQ(ErrorLines(index), Names());
        const Names first = LatestFiles(index);
        ASSERT_EQ(first.size(), 1u);
        ASSERT_NE(ReadWholeFile(first[0]).find("CREATE TABLE `t`"), std::string::npos);
        if (!c.folder.starts_with(member))
            continue; // root's own link was followed

        const std::string link = c.folder.substr(0, c.folder.size() - 1);
        const std::string name = fs::path(first[0]).filename().string();
        const std::string secret = RootsFolder(root.File("secret-" + name), name);
        SwapForMembersLink(link, link + "-before", secret);
        m_elapsedSeconds += 60;
        RunToEnd(index);
        m_elapsedSeconds -= 60;

        EXPECT_EQ(ErrorLines(index), Names{RefusedLinkText(link)});
        EXPECT_EQ(FolderEntries(secret), Names{name}) << "nothing is written behind the link";
        EXPECT_EQ(ReadWholeFile(secret + "/" + name), "root's own file") << "and nothing deleted or replaced";
        EXPECT_EQ(ReadTaskBackupHistory(Task(index)).ARRAY_BACKUP_HISTORY.size(), 1u);
    }
}

// The member may write the backup folder, so it may rename the run's private folder and put a link
// in its place while the run is on (here: as soon as the folder is made). The run goes on in the
// folder it made: its files reach their final names, nothing lands behind the link, and cleaning up
// empties nothing there.
TEST_F(BackupFilesKept, AMembersLinkInPlaceOfThePrivateFolderSendsNothingElsewhere) {
    FillTable("t", 10);
    TempFolder root;
    const std::string member = MembersFolder(root.File("member"));
    const std::string secret = RootsFolder(root.File("secret"), "keep.sql");
    testsupport::WhenAFolderIsMade swap([&](const std::string& made) {
        const std::string folder = made.substr(0, made.size() - 1);
        SwapForMembersLink(folder, folder + "-moved", secret);
    });
    for (std::uint8_t compression : {Compression::None, Compression::Gzip, Compression::Archive}) {
        SCOPED_TRACE(static_cast<int>(compression));
        const std::string folder = MembersFolder(member + "/c" + std::to_string(compression)) + "/";
        const std::int32_t index = AddTask({WholeDatabase(m_small.Name())}, [&](SBackupOptions& o) {
            o.DIRECTORY = folder;
            o.COMPRESSION = compression;
        });
        RunToEnd(index);
        EXPECT_EQ(ErrorLines(index), Names());
        const Names files = LatestFiles(index);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(fs::path(files[0]).parent_path().string() + "/", folder);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(files[0])));
        EXPECT_EQ(FolderEntries(secret), Names{"keep.sql"}) << "nothing is written behind the link";
        EXPECT_EQ(ReadWholeFile(secret + "/keep.sql"), "root's own file") << "nothing is emptied there";
    }
}
