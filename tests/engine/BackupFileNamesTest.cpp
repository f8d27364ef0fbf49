// Names, folders and history entries of backup runs.

#include "engine/backup/BackupFileNames.h"
#include "support/RepeatedText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::DateTime;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {

const DateTime kRunTime = DateTime::FromParts(2024, 5, 1, 9, 30, 0);

SBackupOptions InFolder(const std::string& folder, const std::string& format = "%HOST%_%DATE%_%TIME%") {
    SBackupOptions options;
    options.DIRECTORY = folder;
    options.FILE_NAME_FORMAT = format;
    return options;
}

SMySQLServer Server(const std::string& host) {
    SMySQLServer server;
    server.SERVER = host;
    return server;
}

} // namespace

TEST(BuildBackupFileName, ReplacesMacrosInOrderAndAddsTheExtension) {
    struct Case {
        std::string format, task, host, database, table, subFolder, expected;
        std::uint8_t fileType = BackupFileType::Sql;
    } cases[] = {
        {"%HOST%_%DATE%_%TIME%", "t", "localhost", "", "", "", "/d/localhost_2024-05-01_09-30-00.sql"},
        {"%HOST%_%DATE%_%TIME%", "t", "localhost", "", "", "2024-05-01_09-30-00/",
         "/d/2024-05-01_09-30-00/localhost_2024-05-01_09-30-00.sql"},
        {"%TASKNAME%", "Nightly: shop", "h", "", "", "", "/d/Nightly shop.sql"},
        {"%date%_%HOST%", "t", "h", "", "", "", "/d/%date%_h.sql"},
        {"%TASKNAME%", "x%DATE%y", "h", "", "", "", "/d/x2024-05-01y.sql"},
        {"%DATABASE%_%TABLE%", "t", "h", "shop", "v_orders", "", "/d/shop_v_orders.sql"},
        {"%DATABASE%_%TABLE%", "t", "h", "shop", "", "", "/d/shop_.sql"},
        {"backup", "t", "h", "", "", "", "/d/backup.php", BackupFileType::Php},
        {"%HOST%%HOST%", "t", "db:3306", "", "", "", "/d/db3306db3306.sql"},
    };
    for (const auto& c : cases) {
        SBackupOptions options = InFolder("/d/", c.format);
        options.FILE_TYPE = c.fileType;
        EXPECT_EQ(
            BuildBackupFileName(options, c.subFolder, c.task, Server(c.host), c.database, c.table, kRunTime),
            c.expected)
            << c.format << " / " << c.task;
    }
}

// A task name the wizard accepts may be longer than a file name: it is cut at a whole letter to the
// room the rest of the name leaves, so the date, the time and the database stay, and so does room
// for a compression's ending.
TEST(BuildBackupFileName, ALongTaskNameIsCutSoTheNameFitsWithItsDateAndTime) {
    const std::string cyrillic = testsupport::RepeatedText("\xD0\xB6", 152);
    const struct {
        std::string format, task, expected;
    } cases[] = {
        {"%TASKNAME%_%DATE%_%TIME%", cyrillic,
         testsupport::RepeatedText("\xD0\xB6", 111) + "_2024-05-01_09-30-00.sql"},
        {"%TASKNAME%_%DATABASE%_%TIME%", std::string(250, 'a'), std::string(228, 'a') + "_shop_09-30-00.sql"},
        {"%TASKNAME%-%TASKNAME%_%TIME%", std::string(250, 'b'),
         std::string(116, 'b') + "-" + std::string(116, 'b') + "_09-30-00.sql"},
    };
    for (const auto& c : cases) {
        const std::string path =
            BuildBackupFileName(InFolder("/d/", c.format), "", c.task, Server("h"), "shop", "", kRunTime);
        EXPECT_EQ(path, "/d/" + c.expected) << c.format;
        EXPECT_LE(path.size() - 3 + kCompressionEndingRoom + kClaimNumberRoom, 255u) << c.format;
    }
}

// The names the server gives are put in as they are: a database or table named like a macro is
// never replaced again (the task name's macros are, as they always were).
TEST(BuildBackupFileName, NamesThatLookLikeMacrosStayAsTheyAre) {
    struct Case {
        std::string format, database, table, expected;
    } cases[] = {
        {"%DATABASE%_%TABLE%", "%TABLE%", "%DATE%", "/d/%TABLE%_%DATE%.sql"},
        {"%TABLE%_%TIME%", "shop", "%TIME%", "/d/%TIME%_09-30-00.sql"},
        {"%DATABASE%", "%HOST%%TASKNAME%", "", "/d/%HOST%%TASKNAME%.sql"},
        {"%DATABASE%_%TABLE%", "%DATA", "BASE%", "/d/%DATA_BASE%.sql"},
        {"%TABLE%%DATE%", "shop", "%", "/d/%2024-05-01.sql"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildBackupFileName(InFolder("/d/", c.format), "", "t", Server("h"), c.database, c.table,
                                      kRunTime),
                  c.expected)
            << c.format << " " << c.database << "." << c.table;
}

// A side file's suffix follows the extension and a number (the second file of a run under one
// name) stands before it; both stay whole when a long name is cut, at a whole character.
TEST(BuildBackupFileName, TheSuffixAndTheNumberStayWholeInAFittedName) {
    const std::string longTable = testsupport::RepeatedText("\xE2\x82\xAC", 100); // 300 bytes
    struct Case {
        std::string table, suffix;
        unsigned number;
        std::string expected; // "" when only its ending and its size are checked
        std::string ending;
    } cases[] = {
        {"orders", "", 0, "/d/shop_orders.sql", ""},
        {"orders", "", 2, "/d/shop_orders_2.sql", ""},
        {"", "_functions.sql", 0, "/d/shop_.sql_functions.sql", ""},
        {"", "_functions.sql", 3, "/d/shop__3.sql_functions.sql", ""},
        {longTable, "", 0, "", "\xE2\x82\xAC.sql"},
        {longTable, "_view.sql", 12, "", "\xE2\x82\xAC_12.sql_view.sql"},
    };
    for (const auto& c : cases) {
        const std::string path =
            BuildBackupFileName(InFolder("/d/", "%DATABASE%_%TABLE%"), "", "t", Server("h"), "shop", c.table,
                                kRunTime, c.suffix, c.number);
        if (!c.expected.empty()) {
            EXPECT_EQ(path, c.expected);
            continue;
        }
        const std::string name = fs::path(path).filename().string();
        EXPECT_TRUE(name.starts_with("shop_\xE2\x82\xAC")) << name;
        EXPECT_TRUE(name.ends_with(c.ending)) << name;
        EXPECT_LE(name.size() + kCompressionEndingRoom + kClaimNumberRoom, 255u) << name;
        EXPECT_GT(name.size() + kCompressionEndingRoom + kClaimNumberRoom, 252u)
            << "cut no more than a character: " << name;
    }
}

// Long database and table names (up to 64 letters of up to three bytes each) give up their ends,
// the longest first, but the date and the time stay, so that each run keeps a name of its own.
TEST(BuildBackupFileName, LongNamesGiveUpTheirEndsButNeverTheDateAndTime) {
    const std::string cyrillic = testsupport::RepeatedText("\xD0\xB6", 64); // 128 bytes
    const std::string euro = testsupport::RepeatedText("\xE2\x82\xAC", 64); // 192 bytes
    const struct {
        std::string task, database, table;
    } cases[] = {
        {"t", cyrillic, euro},
        {std::string(200, 'n'), "shop", euro},
        {"t", euro, euro},
    };
    for (const auto& c : cases) {
        const std::string path =
            BuildBackupFileName(InFolder("/d/", "%TASKNAME%_%DATABASE%_%TABLE%_%DATE%_%TIME%"), "", c.task,
                                Server("h"), c.database, c.table, kRunTime);
        const std::string name = fs::path(path).filename().string();
        EXPECT_TRUE(name.ends_with("_2024-05-01_09-30-00.sql")) << name;
        EXPECT_LE(name.size() + kCompressionEndingRoom + kClaimNumberRoom, 255u) << name;
        EXPECT_GE(name.size() + kCompressionEndingRoom + kClaimNumberRoom, 250u)
            << "no more is cut than needed: " << name;
        const std::string other =
            BuildBackupFileName(InFolder("/d/", "%TASKNAME%_%DATABASE%_%TABLE%_%DATE%_%TIME%"), "", c.task,
                                Server("h"), c.database, c.table, kRunTime + platform::DateTimeSpan(1));
        EXPECT_NE(other, path) << "the next second's run has a name of its own";
    }
}

// The format's own text may be as long as a file name, or longer: it gives up its end like the
// values do, keeping the separator that ends it, and the first date and time stay whole, so that two
// runs a second apart never share a name.
TEST(BuildBackupFileName, LongTextOfTheFormatGivesUpItsEndButNeverTheDateAndTime) {
    const std::string euro = testsupport::RepeatedText("\xE2\x82\xAC", 100); // 300 bytes
    const struct {
        std::string macros;   // the format after its own text
        std::string database; // the database's name
        std::string expanded; // the rest with its macros replaced
    } formats[] = {
        {"_%DATE%_%TIME%", "shop", "_2024-05-01_09-30-00"},
        {"_%DATABASE%_%DATE%_%TIME%", "shop", "_shop_2024-05-01_09-30-00"},
        {"_%DATABASE%_%DATE%_%TIME%", std::string(64, 'd'),
         "_" + std::string(64, 'd') + "_2024-05-01_09-30-00"},
        {"_%TIME%_x_%DATE%", "shop", "_09-30-00_x_2024-05-01"},
        {"%DATE%%TIME%%DATE%%TIME%", "shop", "2024-05-0109-30-002024-05-0109-30-00"},
    };
    for (const auto& f : formats)
        for (const std::size_t length : {200u, 230u, 240u, 255u, 300u, 600u}) {
            for (const std::string& text : {std::string(length, 'A'), euro.substr(0, length / 3 * 3)}) {
                const std::string format = text + f.macros;
                const std::string path = BuildBackupFileName(InFolder("/d/", format), "", "t", Server("h"),
                                                             f.database, "", kRunTime);
                const std::string name = fs::path(path).filename().string();
                SCOPED_TRACE(format.substr(text.size()) + " after " + std::to_string(text.size()) + " bytes");
                EXPECT_LE(name.size() + kCompressionEndingRoom + kClaimNumberRoom, 255u) << name;
                const std::string whole = text + f.expanded + ".sql";
                if (whole.size() + kCompressionEndingRoom + kClaimNumberRoom <= 255u) {
                    EXPECT_EQ(name, whole);
                    continue;
                }
                EXPECT_TRUE(name.ends_with(f.expanded + ".sql")) << name;
                EXPECT_TRUE(name.starts_with(text.substr(0, 150)))
                    << "the text gives up only its end: " << name;
                EXPECT_GE(name.size() + kCompressionEndingRoom + kClaimNumberRoom, 249u)
                    << "no more is cut than needed: " << name;
                const std::string next =
                    BuildBackupFileName(InFolder("/d/", format), "", "t", Server("h"), f.database, "",
                                        kRunTime + platform::DateTimeSpan(1));
                EXPECT_NE(next, path) << "the next second's run has a name of its own";
            }
        }
}

// A format whose dates and times alone are longer than a file name keeps one date and one time
// whole; the others give up their ends like the rest.
TEST(BuildBackupFileName, RepeatedMacrosKeepOneDateAndOneTime) {
    std::string format(240, 'A');
    for (int i = 0; i < 15; ++i)
        format += "_%TASKNAME%_%DATE%_%TIME%";
    const std::string path = BuildBackupFileName(InFolder("/d/", format), "", std::string(100, 'n'),
                                                 Server("h"), "shop", "", kRunTime);
    const std::string name = fs::path(path).filename().string();
    EXPECT_LE(name.size() + kCompressionEndingRoom + kClaimNumberRoom, 255u) << name;
    EXPECT_NE(name.find("2024-05-01"), std::string::npos) << name;
    EXPECT_NE(name.find("09-30-00"), std::string::npos) << name;
}

TEST(BuildBackupFileName, FixedFileIsTakenAsStored) {
    SBackupOptions options = InFolder("/d/");
    options.BACKUP_TYPE = BackupType::OneFixedFile;
    options.BACKUP_FILE = "/srv/dump/%HOST%_backup";
    EXPECT_EQ(BuildBackupFileName(options, "sub/", "t", Server("h"), "db", "tb", kRunTime),
              "/srv/dump/%HOST%_backup");
}

TEST(BuildBackupFileName, NamesFromTasksAndServersNeverLeaveTheFolder) {
    struct Case {
        std::string format, task, database, table;
    } cases[] = {
        {"%TASKNAME%", "../../etc/cron.d/x", "", ""},
        {"%DATABASE%", "t", "..", ""},
        {"%DATABASE%_%TABLE%", "t", "../a", "b/../../c"},
        {"../%TABLE%", "t", "db", ".."},
        {"%TABLE%/x", "t", "db", ".."},
        {"/etc/%TASKNAME%", "passwd", "", ""},
    };
    for (const auto& c : cases) {
        std::string path = BuildBackupFileName(InFolder("/d/", c.format), "", c.task, Server("h"), c.database,
                                               c.table, kRunTime);
        fs::path p(path);
        EXPECT_EQ(p.parent_path(), "/d") << path;
        EXPECT_EQ(p.lexically_normal().parent_path(), "/d") << path;
    }
}

TEST(BuildBackupFileName, EmptyFormatTakesTheDefaultOfTheFileModeAndFolderGetsItsSlash) {
    SBackupOptions options = InFolder("/d", "");
    options.FILE_MODE = FileMode::FilePerTable;
    EXPECT_EQ(BuildBackupFileName(options, "", "t", Server("h"), "db", "tb", kRunTime),
              "/d/h_db_tb_2024-05-01_09-30-00.sql");
    options.FILE_MODE = FileMode::FilePerDatabase;
    EXPECT_EQ(BuildBackupFileName(options, "", "t", Server("h"), "db", "", kRunTime),
              "/d/h_db_2024-05-01_09-30-00.sql");
    options.FILE_MODE = FileMode::OneFile;
    EXPECT_EQ(BuildBackupFileName(options, "", "t", Server("h"), "", "", kRunTime),
              "/d/h_2024-05-01_09-30-00.sql");
    EXPECT_EQ(BuildBackupFileName(InFolder("/d/", "%DATE%_%TIME%"), "", "t", Server("h"), "", "", DateTime()),
              "/d/-1--1--1_-1--1--1.sql")
        << "an unreadable clock gives -1 for every part";
}

TEST(PrepareBackupFolder, CreatesTheFolderAndTheRunsSubFolder) {
    TempFolder root;
    SBackupOptions options = InFolder(root.Folder() + "a/b/");
    std::string subFolder;
    PrepareBackupFolder(options, kRunTime, subFolder);
    EXPECT_TRUE(fs::is_directory(root.File("a/b")));
    EXPECT_EQ(subFolder, "");

    options.NEW_SUB_DIR = 1;
    PrepareBackupFolder(options, kRunTime, subFolder);
    EXPECT_EQ(subFolder, "2024-05-01_09-30-00/");
    EXPECT_TRUE(fs::is_directory(root.File("a/b/2024-05-01_09-30-00")));
    EXPECT_EQ(fs::status(root.File("a/b/2024-05-01_09-30-00")).permissions() & fs::perms::all,
              fs::perms::owner_all);

    std::string again = "";
    PrepareBackupFolder(options, kRunTime, again);
    EXPECT_EQ(again, subFolder) << "an existing sub-folder is no error";
}

// The name a file takes when its own is taken: the number stands before the extension of a dump,
// compressed or not, so the file keeps its type, and the name still fits, cut at a whole letter.
TEST(NumberedBackupFileName, TheNumberGoesBeforeTheExtensionAndTheNameStillFits) {
    const std::string cyrillic = testsupport::RepeatedText("\xD0\xB6", 125);
    const struct {
        std::string name;
        int number;
        std::string expected;
    } cases[] = {
        {"127.0.0.1_2024-05-01_09-30-00.sql", 2, "127.0.0.1_2024-05-01_09-30-00_2.sql"},
        {"db.example.com_shop.sql.gz", 3, "db.example.com_shop_3.sql.gz"},
        {"shop.sql.7z", 2, "shop_2.sql.7z"},
        {"shop.sql.zip", 12, "shop_12.sql.zip"},
        {"shop.php", 2, "shop_2.php"},
        {"Nightly_20240501_093000.7z", 2, "Nightly_20240501_093000_2.7z"},
        {"notes.txt.gz", 2, "notes.txt_2.gz"},
        {"fixed", 2, "fixed_2"},
        {".sql", 2, ".sql_2"},
        {cyrillic + "x.sql.gz", 2, testsupport::RepeatedText("\xD0\xB6", 123) + "_2.sql.gz"},
    };
    for (const auto& c : cases) {
        const std::string numbered = NumberedBackupFileName(c.name, c.number);
        EXPECT_EQ(numbered, c.expected) << c.name;
        EXPECT_LE(numbered.size(), 255u) << c.name;
    }
}

// A name as long as a backup's name may be, with the ending its compression adds, keeps its whole
// time when it takes the highest number a file may claim: the number never cuts into the time, so a
// run's numbered name is never an earlier run's.
TEST(NumberedBackupFileName, ALongBackupNameKeepsItsTimeWithAnyNumber) {
    const std::string euro = testsupport::RepeatedText("\xE2\x82\xAC", 100); // 300 bytes
    for (const std::string& text : {std::string(300, 'A'), euro}) {
        const std::string path = BuildBackupFileName(InFolder("/d/", text + "_%DATE%_%TIME%"), "", "t",
                                                     Server("h"), "shop", "", kRunTime);
        const std::string name = fs::path(path).filename().string();
        for (const std::string ending : {"", ".gz", ".7z", ".zip"})
            for (const int number : {2, 10, kMostClaimNumbers}) {
                const std::string numbered = NumberedBackupFileName(name + ending, number);
                const std::string tail = "_2024-05-01_09-30-00_" + std::to_string(number) + ".sql" + ending;
                EXPECT_TRUE(numbered.ends_with(tail)) << numbered;
                EXPECT_LE(numbered.size(), 255u) << numbered;
            }
    }
}

TEST(MakeBackupHistoryInfo, RecordsTheRunAndTakesTheFileList) {
    SBackupOptions options = InFolder("/d/");
    options.BACKUP_TYPE = BackupType::NewFiles;
    options.FILE_TYPE = BackupFileType::Php;
    std::vector<std::string> files = {"/d/sub/a.php", "/d/sub/b.php"};
    SBackupHistoryInfo entry = MakeBackupHistoryInfo(kRunTime, files, options, "sub/");
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(entry.BACKUP_FILES, (std::vector<std::string>{"/d/sub/a.php", "/d/sub/b.php"}));
    EXPECT_EQ(entry.SUM_BACKUP_FILES, 2);
    EXPECT_EQ(entry.SUB_DIRECTORY, "/d/sub");
    EXPECT_EQ(std::vector<int>({entry.BACKUP_YEAR, entry.BACKUP_MONTH, entry.BACKUP_DAY, entry.BACKUP_HOUR,
                                entry.BACKUP_MINUTE, entry.BACKUP_SECOND}),
              std::vector<int>({2024, 5, 1, 9, 30, 0}));
    EXPECT_EQ(entry.BACKUP_TYPE, BackupType::NewFiles);
    EXPECT_EQ(entry.FILE_TYPE, BackupFileType::Php);
    EXPECT_EQ(entry.IS_REMOVED, 0);

    files = {"/d/x.sql"};
    EXPECT_EQ(MakeBackupHistoryInfo(kRunTime, files, options, "").SUB_DIRECTORY, "");
}
