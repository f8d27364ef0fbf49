/*
 * Tests how export paths are built from the folder, one entry's database and table names and the
 * file type. The cases cover characters that are dropped, names that must stay inside the folder,
 * and the empty result when the folder or the entry is missing. They also cover numbering so that
 * every entry of a run gets its own file, and cutting of names longer than a file name may be.
 * MakeExportFileName builds one entry's path on its own, while MakeExportFileNames builds a whole
 * run's paths together; the last test checks that both give the same path where nothing clashes.
 */
#include "engine/export/MakeExportFileName.h"
#include "ExportFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Entries keep the order of the pairs, so the index passed to MakeExportFileName picks the pair at
// that position.
SExportTables Tables(const std::vector<std::pair<std::string, std::string>>& names) {
    SExportTables tables;
    for (const auto& [database, table] : names)
        tables.ARRAY_EXPORT_TABLES.push_back(exportfixture::Entry(database, table));
    return tables;
}

// Only the folder and the file type are set; every other option keeps its default.
SExportOptions Options(const std::string& folder, std::uint8_t fileType) {
    SExportOptions options;
    options.EXPORT_DIRECTORY = folder;
    options.EXPORT_FILE_TYPE = fileType;
    return options;
}

} // namespace

TEST(MakeExportFileName, FolderDatabaseTableAndExtension) {
    // Slashes, tabs, stars, question marks and surrounding blanks are dropped: "a/b" becomes "ab",
    // " sakila " becomes "sakila" and "film\t*list?" becomes "filmlist".
    const SExportTables tables = Tables({{"db", "a/b"}, {" sakila ", "film\t*list?"}});
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Csv), tables, 0), "/exp/db_ab.csv");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Xml), tables, 1),
              "/exp/sakila_filmlist.xml");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Html), tables, 0), "/exp/db_ab.html");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Text), tables, 0), "/exp/db_ab.txt");
    // Types 0 and 9 both fall back to the .txt extension, the same as Text.
    EXPECT_EQ(MakeExportFileName(Options("/exp/", 0), tables, 0), "/exp/db_ab.txt");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", 9), tables, 0), "/exp/db_ab.txt");
    EXPECT_EQ(MakeExportFileName(Options("/exp", ExportFileType::Csv), tables, 0), "/exp/db_ab.csv")
        << "joined with a slash";
}

TEST(MakeExportFileName, EmptyWithoutFolderOrEntry) {
    const SExportTables tables = Tables({{"db", "t"}});
    // An empty folder, an index past the last entry and an empty entry list all give an empty
    // string.
    EXPECT_EQ(MakeExportFileName(Options("", ExportFileType::Csv), tables, 0), "");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Csv), tables, 1), "");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Csv), SExportTables(), 0), "");
}

TEST(MakeExportFileName, NoNameLeadsOutOfTheFolder) {
    const SExportTables tables = Tables({{"..", ".."},
                                         {"../../etc", "passwd"},
                                         {"db", "../../../tmp/x"},
                                         {"/", "\\"},
                                         {"a", std::string("b\0c", 3)}});
    for (std::size_t i = 0; i < tables.ARRAY_EXPORT_TABLES.size(); ++i) {
        std::filesystem::path path = MakeExportFileName(Options("/exp/", ExportFileType::Csv), tables, i);
        // Both the raw path and its lexically normal form must have /exp as parent, so no ".."
        // part can climb out once the path is normalised, and the file name itself may not be
        // "..".
        EXPECT_EQ(path.parent_path(), "/exp") << path;
        EXPECT_EQ(path.lexically_normal().parent_path(), "/exp") << path;
        EXPECT_NE(path.filename(), "..");
    }
}

// Every entry of a run gets a file of its own: the plain name where no other entry has it (in any
// case of its ASCII letters), else the first free numbered name, which never takes the plain
// name of a later entry; the log names the numbered ones.
TEST(MakeExportFileNames, EveryEntryOfARunGetsAFileOfItsOwn) {
    // Entries are named in order, so which entry keeps the plain name and which gets a number
    // depends on their position; in the "later plain name" case the second entry skips _2 because
    // the third entry's plain name is a_b_c_2, and it gets a_b_c_3 instead.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::string> names;
    } cases[] = {
        {"no clash keeps the plain names",
         {{"shop", "orders"}, {"shop", "items"}},
         {"shop_orders", "shop_items"}},
        {"an underscore in either name",
         {{"shop", "2024_orders"}, {"shop_2024", "orders"}},
         {"shop_2024_orders", "shop_2024_orders_2"}},
        {"a colon that a file name cannot hold", {{"ex", "a:b"}, {"ex", "ab"}}, {"ex_ab", "ex_ab_2"}},
        {"names that differ in case",
         {{"shop", "Orders"}, {"shop", "orders"}},
         {"shop_Orders", "shop_orders_2"}},
        {"three of one name", {{"a", "b_c"}, {"a_b", "c"}, {"a", "b:_c"}}, {"a_b_c", "a_b_c_2", "a_b_c_3"}},
        {"a numbered name never takes a later plain name",
         {{"a", "b_c"}, {"a_b", "c"}, {"a", "b_c_2"}},
         {"a_b_c", "a_b_c_3", "a_b_c_2"}},
        {"the same entry twice", {{"shop", "orders"}, {"shop", "orders"}}, {"shop_orders", "shop_orders_2"}},
        {"dots stay", {{"my.db", "t"}, {"my", "db_t"}, {"my.db", "t."}}, {"my.db_t", "my_db_t", "my.db_t."}},
        {"macros are not read", {{"%DATABASE%", "%TABLE%"}}, {"%DATABASE%_%TABLE%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> paths =
            MakeExportFileNames(Options("/exp/", ExportFileType::Csv), Tables(c.entries));
        std::vector<std::string> expected;
        for (const std::string& name : c.names)
            expected.push_back("/exp/" + name + ".csv");
        EXPECT_EQ(paths, expected);
    }
}

// A name longer than a file name may be is cut at a whole character before its number and
// extension (it was refused by the system as too long); two names that are one once cut are
// numbered.
TEST(MakeExportFileNames, LongNamesAreCutToAFileNameAndStayApart) {
    // Each euro sign is three bytes, so the 100 of them make a 300-byte table name, longer than a
    // 255-byte file name.
    const std::string euro = "\xE2\x82\xAC";
    std::string longTable;
    for (int i = 0; i < 100; ++i)
        longTable += euro; // 300 bytes
    const std::vector<std::string> paths = MakeExportFileNames(
        Options("/exp/", ExportFileType::Html), Tables({{"shop", longTable}, {"shop", longTable + "x"}}));
    ASSERT_EQ(paths.size(), 2u);
    const std::string first = std::filesystem::path(paths[0]).filename().string();
    const std::string second = std::filesystem::path(paths[1]).filename().string();
    EXPECT_LE(first.size(), 255u);
    // With whole three-byte characters kept, the longest name that fits is 5 bytes of "shop_",
    // plus 81 × 3 = 243 bytes, plus 5 bytes of ".html", which gives 253; any cut inside a
    // character, or more bytes than needed taken off, would fail the lower bound.
    EXPECT_GT(first.size(), 252u);
    EXPECT_TRUE(first.starts_with("shop_" + euro)) << first;
    EXPECT_TRUE(first.ends_with(euro + ".html")) << first;
    EXPECT_LE(second.size(), 255u);
    // The extra "x" of the second table lies past the cut, so both names become one; the second is
    // numbered and still ends in a whole euro sign, so the cut leaves room for "_2".
    EXPECT_TRUE(second.ends_with(euro + "_2.html")) << second;
    // Built on its own, the entry gets exactly the cut path it gets as the first entry of the run.
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Html), Tables({{"shop", longTable}}), 0),
              paths[0]);
}
