// Which files of an unpacked archive a restore reads, and in which order.

#include "engine/restore/UnpackedSqlFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

namespace {

// The kinds of entry Make can create in an unpacked archive's folder.
enum class Kind { File, Link, Fifo, Folder };

// One entry of the archive folder; its path may contain subfolders.
struct SEntry {
    std::string path;
    long tenthsOfMicroseconds = 0; // the modification time past a fixed second, as archives keep it
    Kind kind = Kind::File;
    // By default a file holds one harmless statement, so its kind comes from its name.
    std::string text = "SELECT 1;\n";
};

void Make(const TempFolder& folder, const SEntry& entry) {
    const std::string path = folder.File(entry.path);
    // Parent folders are created first, so entries like "dump/y.sql" work.
    fs::create_directories(fs::path(path).parent_path());
    switch (entry.kind) {
    case Kind::File: {
        WriteWholeFile(path, entry.text);
        // The access time is left alone. The modification time is a fixed second plus
        // tenthsOfMicroseconds × 100 ns, e.g. 3 gives 300 ns, so files differ only in that
        // fraction and their written order comes from it.
        const timespec times[2] = {{0, UTIME_OMIT}, {1714555800, entry.tenthsOfMicroseconds * 100}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        break;
    }
    case Kind::Link:
        // Only the entry's kind matters to the cases here; the link's target is never read by the
        // test.
        ASSERT_EQ(::symlink("/etc/hostname", path.c_str()), 0);
        break;
    case Kind::Fifo:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Kind::Folder:
        fs::create_directories(path);
        break;
    }
}

} // namespace

// Each case lists the entries, the archive's name without its extension, the files expected in
// replay order, and the problem expected.
TEST(FindUnpackedSqlFiles, EveryFileInTheOrderItReplaysIn) {
    const struct {
        const char* what;
        std::vector<SEntry> entries;
        std::string expected; // the archive's name without its extension
        std::vector<std::string> files;
        // Empty when the files are found.
        std::string problem = {};
    } cases[] = {
        {"the files of one per table, all of one time: by kind, then by name",
         {{"shop.sql_view.sql"},
          {"a.sql_view.sql"},
          {"orders.sql"},
          {"items.sql"},
          {"shop.sql_events.sql"},
          {"shop.sql_packages.sql"},
          {"shop.sql_procedures.sql"},
          {"shop.sql_functions.sql"},
          {"shop.sql_tablespaces.sql"}},
         "Nightly_20240501_093000",
         {"shop.sql_tablespaces.sql", "items.sql", "orders.sql", "shop.sql_functions.sql",
          "shop.sql_procedures.sql", "shop.sql_packages.sql", "a.sql_view.sql", "shop.sql_view.sql",
          "shop.sql_events.sql"}},
        {"within a kind, the order they were written in (views on views, databases of the task)",
         {{"a_top.sql_view.sql", 3},
          {"b_base.sql_view.sql", 1},
          {"c_mid.sql_view.sql", 2},
          {"zeta.sql", 1},
          {"alpha.sql", 2},
          {"t.sql", 9}},
         "Nightly_20240501_093000",
         {"zeta.sql", "alpha.sql", "t.sql", "b_base.sql_view.sql", "c_mid.sql_view.sql",
          "a_top.sql_view.sql"}},
        {"a kind in any case of its letters, and the kind before the time",
         {{"V.SQL_VIEW.SQL", 1}, {"T.SQL", 5}},
         "x",
         {"T.SQL", "V.SQL_VIEW.SQL"}},
        {"a file named like another kind whose first statement of an object makes a table is a table's",
         {{"d_x.sql_events.sql", 1, Kind::File,
           "USE `d`;\nDROP TABLE IF EXISTS `x`;\nCREATE TABLE `x` (i INT);\n"},
          {"d_v.sql_view.sql", 2, Kind::File,
           "DROP TABLE IF EXISTS `v`;\n/*!50001 DROP VIEW IF EXISTS `v`*/;\n"},
          {"d_.sql_events.sql", 3, Kind::File,
           "/*!50106 DROP EVENT IF EXISTS `e` */;\nCREATE TABLE `t` (i INT);\n"},
          {"d_a.sql", 0}},
         "x",
         {"d_a.sql", "d_x.sql_events.sql", "d_v.sql_view.sql", "d_.sql_events.sql"}},
        {"folders of the archive, the file named like it, and files that are not SQL",
         {{"dump/y.sql", 2}, {"notes", 1}, {"readme.txt"}, {"x.sql", 3}, {"empty.sql", 0, Kind::Folder}},
         "notes",
         {"notes", "dump/y.sql", "x.sql"}},
        {"one file named like the archive", {{"y.sql"}}, "y.sql", {"y.sql"}},
        {"a link named like the archive",
         {{"y.sql", 0, Kind::Link}},
         "y.sql",
         {},
         "the archive holds a link in place of the file"},
        {"a link among the files",
         {{"a.sql"}, {"sub/b.sql", 0, Kind::Link}, {"c.sql"}},
         "all",
         {},
         "the archive holds a link in place of the file sub/b.sql"},
        {"a FIFO among the files",
         {{"a.sql"}, {"b.sql", 0, Kind::Fifo}},
         "all",
         {},
         "the archive holds a special file in place of the file b.sql"},
        {"no SQL at all",
         {{"notes.txt"}, {"more", 0, Kind::Link}},
         "notes",
         {},
         "the archive holds no file named notes and no .sql file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        for (const SEntry& entry : c.entries)
            Make(folder, entry);
        // The folder is opened as a descriptor because FindUnpackedSqlFiles reads the entries
        // relative to it.
        const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // Pre-filled, so every case shows the problem is overwritten, and cleared when nothing is
        // wrong.
        std::string problem = "left from before";
        EXPECT_EQ(FindUnpackedSqlFiles(fd, c.expected, problem), c.files);
        EXPECT_EQ(problem, c.problem);
        ::close(fd);
    }
}

// The statements of a file named like another kind are read under the stop check: a stop while one
// long quoted text is read (a gigabyte after "SELECT '", most of it a hole) ends the reading there.
TEST(FindUnpackedSqlFiles, AStopEndsTheReadingOfALongQuotedText) {
    TempFolder folder;
    // An unclosed quote means the quoted text runs to the end of the file. Resizing to 1 GiB
    // leaves the rest a hole, so nothing large is written.
    WriteWholeFile(folder.File("x.sql_events.sql"), "SELECT '");
    fs::resize_file(folder.File("x.sql_events.sql"), std::uintmax_t{1} << 30);
    const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string problem;
    // The stop check counts its calls and asks to stop on the third.
    int checks = 0;
    EXPECT_EQ(FindUnpackedSqlFiles(fd, "x.sql", problem, [&] { return ++checks >= 3; }),
              std::vector<std::string>{"x.sql_events.sql"});
    // Exactly three calls: reading ended at the first stop, and the file still appears in the
    // result.
    EXPECT_EQ(checks, 3) << "the reading ended at the stop";
    ::close(fd);
}
