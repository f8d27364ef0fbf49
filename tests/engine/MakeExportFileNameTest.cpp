#include "engine/export/MakeExportFileName.h"
#include "ExportFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

SExportTables Tables(const std::vector<std::pair<std::string, std::string>>& names) {
    SExportTables tables;
    for (const auto& [database, table] : names)
        tables.ARRAY_EXPORT_TABLES.push_back(exportfixture::Entry(database, table));
    return tables;
}

SExportOptions Options(const std::string& folder, std::uint8_t fileType) {
    SExportOptions options;
    options.EXPORT_DIRECTORY = folder;
    options.EXPORT_FILE_TYPE = fileType;
    return options;
}

} // namespace

TEST(MakeExportFileName, FolderDatabaseTableAndExtension) {
    const SExportTables tables = Tables({{"db", "a/b"}, {" sakila ", "film\t*list?"}});
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Csv), tables, 0), "/exp/db_ab.csv");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Xml), tables, 1),
              "/exp/sakila_filmlist.xml");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Html), tables, 0), "/exp/db_ab.html");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", ExportFileType::Text), tables, 0), "/exp/db_ab.txt");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", 0), tables, 0), "/exp/db_ab.txt");
    EXPECT_EQ(MakeExportFileName(Options("/exp/", 9), tables, 0), "/exp/db_ab.txt");
    EXPECT_EQ(MakeExportFileName(Options("/exp", ExportFileType::Csv), tables, 0), "/exp/db_ab.csv")
        << "joined with a slash";
}

TEST(MakeExportFileName, EmptyWithoutFolderOrEntry) {
    const SExportTables tables = Tables({{"db", "t"}});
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
        EXPECT_EQ(path.parent_path(), "/exp") << path;
        EXPECT_EQ(path.lexically_normal().parent_path(), "/exp") << path;
        EXPECT_NE(path.filename(), "..");
    }
}
