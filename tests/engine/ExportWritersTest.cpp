// The four export file formats, written from rows fed directly to the writers.

#include "engine/export/ExportWriters.h"
#include "ExportExpectations.h"
#include "ExportFixture.h"
#include "engine/export/ExportColumnType.h"
#include "support/ExportReadBack.h"
#include "support/MarkupReaders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using exportfixture::FixtureRow;
using testsupport::ReadWholeFile;

namespace {

// One row in the form the client library hands it over.
struct RowBuffer {
    // Points into the row's own strings, so the row must outlive the buffer. A NULL becomes a null
    // pointer with length 0, while an empty string keeps a non-null pointer with length 0. The
    // pointer is the only thing that tells the two apart.
    explicit RowBuffer(const FixtureRow& row) {
        for (const auto& value : row) {
            pointers.push_back(value ? value->data() : nullptr);
            lengths.push_back(value ? value->size() : 0);
        }
    }
    std::vector<const char*> pointers;
    // Lengths let a value hold NUL bytes, as raw does in the first fixture row.
    std::vector<unsigned long> lengths;
};

// Writes a whole file: header, rows and footer.
std::string WriteFile(const std::vector<SExportColumn>& columns, const std::vector<FixtureRow>& rows,
                      const SExportOptions& options) {
    // Each call gets a fresh temporary folder. The steps run create, header, rows, footer and
    // close, and the file is read back only after Close.
    testsupport::TempFolder folder;
    const std::string path = folder.File("out");
    CExportFile file;
    EXPECT_TRUE(CreateExportFile(file, path));
    EXPECT_TRUE(WriteExportHeader(file, path, columns, options));
    for (const FixtureRow& row : rows) {
        RowBuffer buffer(row);
        EXPECT_TRUE(
            WriteExportRow(file, path, buffer.pointers.data(), buffer.lengths.data(), columns, options));
    }
    EXPECT_TRUE(WriteExportFooter(file, path, options.EXPORT_FILE_TYPE));
    EXPECT_TRUE(file.Close());
    return ReadWholeFile(path);
}

std::string WriteFixture(std::uint8_t fileType) {
    return WriteFile(exportfixture::Columns(), exportfixture::Rows(), exportfixture::Options(fileType));
}

// The fixture's rows as they must come back from a file of the type.
std::vector<FixtureRow> ExpectedFixtureRows(std::uint8_t fileType) {
    // Each value goes through exportexpect::ReadBack with the file type and whether its column
    // holds bytes, so the expectation can differ by format and for the one column of bytes.
    std::vector<FixtureRow> expected;
    auto columns = exportfixture::Columns();
    for (const FixtureRow& row : exportfixture::Rows()) {
        FixtureRow values;
        for (std::size_t i = 0; i < row.size(); ++i)
            values.push_back(exportexpect::ReadBack(row[i], fileType, columns[i].bBinary));
        expected.push_back(values);
    }
    return expected;
}

// The read-back header must give these names, including zip code with its space.
std::vector<std::string> ColumnNames() {
    std::vector<std::string> names;
    for (const SExportColumn& column : exportfixture::Columns())
        names.push_back(column.strName);
    return names;
}

class ExportFormatTest : public testing::TestWithParam<std::uint8_t> {};

} // namespace

// Setting DORVANE_UPDATE_GOLDEN rewrites the golden file with the current output before the
// comparison, so that run passes by construction. Without it, the written bytes must equal the
// stored file exactly.
TEST_P(ExportFormatTest, FixtureMatchesGoldenFileByteForByte) {
    const std::string written = WriteFixture(GetParam());
    const std::string goldenPath = exportfixture::GoldenPath(GetParam());
    if (std::getenv("DORVANE_UPDATE_GOLDEN"))
        testsupport::WriteWholeFile(goldenPath, written);
    EXPECT_EQ(written, ReadWholeFile(goldenPath)) << goldenPath;
}

// The four file types match the extensions GoldenPath indexes: 1 csv, 2 xml, 3 html, 4 txt.
INSTANTIATE_TEST_SUITE_P(AllTypes, ExportFormatTest, testing::Values(1, 2, 3, 4));

// Round trip: the written file is parsed with the same options and must give the column names and
// the values ReadBack predicts.
TEST_P(ExportFormatTest, FixtureReadsBackToTheValues) {
    const SExportOptions options = exportfixture::Options(GetParam());
    exportreadback::ExportContents contents;
    std::string error;
    // ASSERT stops the test when parsing fails, since contents would then be incomplete.
    ASSERT_TRUE(exportreadback::ReadExportFile(WriteFixture(GetParam()), options, contents, error)) << error;
    EXPECT_EQ(contents.names, ColumnNames());
    EXPECT_EQ(contents.rows, ExpectedFixtureRows(GetParam()));
}

// Type 2 is XML. The binary raw column still reads Varchar, the same name as zip code, and qty
// reads Integer, like id.
TEST(ExportWriters, XmlFieldTypesOfTheColumns) {
    testsupport::XmlExport xml;
    std::string error;
    ASSERT_TRUE(testsupport::ReadXmlExport(WriteFixture(2), xml, error)) << error;
    EXPECT_EQ(xml.fieldTypes, (std::vector<std::string>{"Integer", "Varchar", "Decimal", "Text", "DateTime",
                                                        "Set", "Integer", "Varchar"}));
}

namespace {

struct RowCase {
    const char* what;
    std::uint8_t fileType;
    std::vector<std::pair<int, exportfixture::Value>> values; // field type and value
    std::string expected;                                     // the row piece
    // A nullptr keeps the format's value, while an empty string replaces it with none; the cases
    // use the empty string to turn the enclosure or escape off.
    const char* enclosure = nullptr;                          // instead of the format's own
    const char* escape = nullptr;                             // instead of the format's own
};

// Column names are off, so a row piece file holds the row alone.
SExportOptions CaseOptions(std::uint8_t fileType) {
    SExportOptions options = exportfixture::Options(fileType);
    options.ADD_COLUMN_NAMES = 0;
    return options;
}

// The text of one row alone.
std::string RowPiece(const std::vector<SExportColumn>& columns, const FixtureRow& row,
                     const SExportOptions& options) {
    // No header or footer is written, so the file holds exactly what WriteExportRow emitted.
    testsupport::TempFolder folder;
    const std::string path = folder.File("row");
    CExportFile file;
    EXPECT_TRUE(CreateExportFile(file, path));
    RowBuffer buffer(row);
    EXPECT_TRUE(WriteExportRow(file, path, buffer.pointers.data(), buffer.lengths.data(), columns, options));
    EXPECT_TRUE(file.Close());
    return ReadWholeFile(path);
}

} // namespace

// Values are written whole. CSV and TEXT escape them as the server's SELECT ... INTO OUTFILE does
// (NULL as \N, the escape, enclosure and line-end characters and NUL escaped), or, without an escape
// character, double the enclosure and write NULL as the bare word. XML and HTML give the stored
// text, a NULL without an XML attribute.
TEST(ExportWriters, RowTexts) {
    const exportfixture::Value null;
    using namespace std::string_literals;
    const std::vector<RowCase> cases = {
        {"number, NULL and a quote in CSV",
         1,
         {{3, "1"}, {3, null}, {253, "a\"b"}},
         "\"1\",\\N,\"a\\\"b\"\r\n"},
        {"spaces at both ends stay",
         1,
         {{253, "  x y  "}, {253, "   "}, {3, " 5 "}},
         "\"  x y  \",\"   \",\" 5 \"\r\n"},
        {"the word NULL stays text, empty stays empty",
         1,
         {{253, "NULL"}, {253, ""}, {253, null}},
         "\"NULL\",\"\",\\N\r\n"},
        {"line breaks in CSV", 1, {{252, "a\nb\r"}}, "\"a\\\nb\\\r\"\r\n"},
        {"tab and line break in TEXT", 4, {{252, "a\tb\nc"}, {3, "1"}}, "a\\\tb\\\nc\t1\r\n"},
        {"NULL beside empty in TEXT", 4, {{253, null}, {253, ""}}, "\\N\t\r\n"},
        {"separator in CSV without enclosure", 1, {{252, "a,b"}}, "a\\,b\r\n", ""},
        {"enclosure in an enclosed value", 4, {{252, "a|b\\|"}}, "|a\\|b\\\\\\||\r\n", "|"},
        {"NUL and backslash in any value",
         1,
         {{252, "ab\0\\cd"s}, {6, "x\0"s}},
         "\"ab\\0\\\\cd\",\"x\\0\"\r\n"},
        {"the task's own escape character",
         1,
         {{253, "a#b\"c\\"}, {253, null}},
         "\"a##b#\"c\\\",#N\r\n",
         nullptr,
         "#"},
        {"no escape character: enclosure doubled, line breaks kept, NULL bare",
         1,
         {{253, "say \"hi\"\r\nbye"}, {253, null}, {253, "NULL"}, {253, ""}, {253, "a\0\\"s}},
         "\"say \"\"hi\"\"\r\nbye\",NULL,\"NULL\",\"\",\"a\0\\\"\r\n"s,
         nullptr,
         ""},
        {"datetime and int as sent",
         1,
         {{12, "2024-01-02 03:04:05"}, {3, "-7"}},
         "\"2024-01-02 03:04:05\",\"-7\"\r\n"},
        {"line feed in XML", 2, {{252, "a\nb"}}, "<ROW c0=\"a&#10;b\"/>\r\n"},
        {"quotes in XML",
         2,
         {{253, "Zo\xC3\xAB \"Q\" O'Neil"}},
         "<ROW c0=\"Zo\xC3\xAB &quot;Q&quot; O'Neil\"/>\r\n"},
        {"references in XML stay as typed",
         2,
         {{253, "&lt; &amp;x"}},
         "<ROW c0=\"&amp;lt; &amp;amp;x\"/>\r\n"},
        {"NULL has no XML attribute",
         2,
         {{253, null}, {3, ""}, {253, "NULL"}},
         "<ROW c1=\"\" c2=\"NULL\"/>\r\n"},
        {"a row of NULL in XML", 2, {{3, null}}, "<ROW/>\r\n"},
        {"line feed in HTML",
         3,
         {{252, "a\nb"}},
         "<tr>\r\n<td class='normal' valign='top'>a\nb</td>\r\n</tr>\r\n"},
        {"references in HTML stay as typed",
         3,
         {{253, "&nbsp;<b>"}},
         "<tr>\r\n<td class='normal' valign='top'>&amp;nbsp;&lt;b&gt;</td>\r\n</tr>\r\n"},
        {"spaces in HTML",
         3,
         {{253, " a b "}, {253, ""}},
         "<tr>\r\n<td class='normal' valign='top'>&nbsp;a&nbsp;b&nbsp;</td>\r\n<td class='normal' "
         "valign='top'>&nbsp;</td>\r\n"
         "</tr>\r\n"},
        {"unknown file type writes nothing", 9, {{3, "1"}}, ""},
    };
    // In HTML a space becomes &nbsp;, an empty cell holds one &nbsp;, and a line feed stays raw. A
    // file type of 9 produces no bytes at all.
    for (const RowCase& c : cases) {
        std::vector<SExportColumn> columns;
        std::vector<exportfixture::Value> row;
        for (const auto& [type, value] : c.values) {
            SExportColumn column;
            // Names go c0, c1 and so on by position, and the XML expectations use them as
            // attribute names.
            column.strName = "c" + std::to_string(columns.size());
            column.nFieldType = type;
            columns.push_back(column);
            row.push_back(value);
        }
        SExportOptions options = CaseOptions(c.fileType);
        if (c.enclosure)
            options.FIELDS_ENCLOSED = c.enclosure;
        if (c.escape)
            options.FIELDS_ESCAPED = c.escape;
        EXPECT_EQ(RowPiece(columns, row, options), c.expected) << c.what;
    }
}

// Each case writes a file with no rows, so the result is the header line alone, or nothing when
// names are off.
TEST(ExportWriters, HeadersAndSeparators) {
    std::vector<SExportColumn> columns(2);
    columns[0].strName = "a";
    columns[1].strName = "b c";
    struct HeaderCase {
        const char* what;
        std::uint8_t fileType;
        std::string separator, enclosure;
        std::uint8_t addNames;
        std::string expected;
    } cases[] = {
        {"CSV names enclosed", ExportFileType::Csv, ",", "\"", 1, "\"a\",\"b c\"\r\n"},
        {"TEXT names never enclosed", ExportFileType::Text, "\t", "'", 1, "a\tb c\r\n"},
        {"no names", 1, ",", "\"", 0, ""},
        {"a separator of two characters goes whole", ExportFileType::Csv, "||", "", 1, "a||b c\r\n"},
        {"an empty separator takes nothing off", ExportFileType::Text, "", "", 1, "ab c\r\n"},
    };
    for (const HeaderCase& c : cases) {
        // The options of the case's type are resolved first; then the separator, enclosure and
        // names are replaced with characters that are already resolved.
        SExportOptions options = exportfixture::Options(c.fileType);
        options.FIELDS_TERMINATED = c.separator;
        options.FIELDS_ENCLOSED = c.enclosure;
        options.ADD_COLUMN_NAMES = c.addNames;
        EXPECT_EQ(WriteFile(columns, {}, options), c.expected) << c.what;
    }
    SExportOptions options = exportfixture::Options(ExportFileType::Csv);
    EXPECT_EQ(WriteFile({}, {}, options), "\r\n") << "no columns: the line end alone";
    options.FIELDS_TERMINATED = "||";
    // A row also uses the whole two-character separator, with each value enclosed.
    EXPECT_EQ(RowPiece(columns, {"1", "2"}, options), "\"1\"||\"2\"\r\n");
    // Switching to TEXT after the header cases checks that TEXT, which leaves names unenclosed,
    // still encloses row values when an enclosure is set.
    options.EXPORT_FILE_TYPE = ExportFileType::Text;
    options.FIELDS_ENCLOSED = "'";
    EXPECT_EQ(RowPiece(columns, {"1", "2"}, options), "'1'||'2'\r\n") << "TEXT rows use the enclosure";
}

// Neither the CSV header nor the footer writes anything here, so a table with no rows and no names
// gives zero bytes.
TEST(ExportWriters, EmptyTableWithoutNamesGivesAnEmptyFile) {
    SExportOptions options = exportfixture::Options(ExportFileType::Csv);
    options.ADD_COLUMN_NAMES = 0;
    EXPECT_EQ(WriteFile(exportfixture::Columns(), {}, options), "");
}

// Each writer returns false for an empty path, even on a file that was never created. The footer
// is tried with type 2, XML.
TEST(ExportWriters, EmptyPathIsRefused) {
    CExportFile file;
    EXPECT_FALSE(CreateExportFile(file, ""));
    const char* values[] = {"1"};
    unsigned long lengths[] = {1};
    auto columns = exportfixture::Columns();
    columns.resize(1);
    EXPECT_FALSE(WriteExportHeader(file, "", columns, exportfixture::Options(ExportFileType::Csv)));
    EXPECT_FALSE(
        WriteExportRow(file, "", values, lengths, columns, exportfixture::Options(ExportFileType::Csv)));
    EXPECT_FALSE(WriteExportFooter(file, "", 2));
}

// Characters not allowed in an XML name become _x, four upper-case hex digits of the code point,
// and an underscore: a space gives _x0020_. A leading digit and a colon are encoded too. An
// underscore that would start such a sequence is itself encoded as _x005F_. Valid UTF-8 stays, and
// a byte that is not UTF-8, such as 0xFF, is encoded by its byte value.
TEST(ExportWriters, XmlColumnNamesBecomeValidAttributeNames) {
    struct NameCase {
        std::string column, attribute;
    } cases[] = {
        {"plain_name", "plain_name"},
        {"zip code", "zip_x0020_code"},
        {"1st", "_x0031_st"},
        {"a\"b<c", "a_x0022_b_x003C_c"},
        {"ns:x", "ns_x003A_x"},
        {"_x0020_", "_x005F_x0020_"},
        {"Z\xC3\xBC"
         "rich",
         "Z\xC3\xBC"
         "rich"},
        {"bad\xFF", "bad_x00FF_"},
    };
    for (const NameCase& c : cases) {
        std::vector<SExportColumn> columns(1);
        columns[0].strName = c.column;
        columns[0].nFieldType = 3;
        EXPECT_EQ(RowPiece(columns, {"1"}, exportfixture::Options(ExportFileType::Xml)),
                  "<ROW " + c.attribute + "=\"1\"/>\r\n")
            << c.column;
    }
}

// What XML cannot carry is written in hexadecimal: every value of a column of bytes, and a value of
// another column with a character XML 1.0 leaves out, named in its row's mark. The document stays
// well-formed and gives back the bytes.
TEST(ExportWriters, XmlWritesWhatItCannotCarryInHexadecimal) {
    // One column of a case: its field type, whether it holds bytes, its value, and whether that
    // value is expected in hexadecimal even though it is text.
    struct Column {
        std::string name;
        int type;
        bool binary;
        exportfixture::Value value;
        bool marked = false; // a value of text in hexadecimal
    };
    const exportfixture::Value null;
    // This mark is appended after a row's attributes when any text value went to hexadecimal; its
    // hex attribute lists those attributes' names, separated by spaces.
    const std::string mark = " xmlns:dorvane=\"urn:dorvane:export\" dorvane:hex=\"";
    // The bytes 00 FF 01 20 41 become 00FF012041. The word NULL in a column of bytes becomes
    // 4E554C4C, while a NULL drops the attribute. The text caf followed by byte E9 is not UTF-8,
    // so it becomes 636166E9 with t listed in the mark. Tab, LF and CR stay text as &#9;, &#10;
    // and &#13;.
    struct Case {
        const char* what;
        std::vector<Column> columns;
        std::string expected; // the row piece
    } cases[] = {
        {"bytes", {{"b", 253, true, std::string("\0\xFF\x01 A", 5)}}, "<ROW b=\"00FF012041\"/>\r\n"},
        {"bits", {{"b", 16, true, std::string("\x01\0\x01", 3)}}, "<ROW b=\"010001\"/>\r\n"},
        {"NULL, empty and the word NULL in bytes",
         {{"n", 252, true, null}, {"e", 252, true, ""}, {"w", 252, true, "NULL"}},
         "<ROW e=\"\" w=\"4E554C4C\"/>\r\n"},
        {"a control character in text",
         {{"t", 252, false,
           "a\x01"
           "b",
           true}},
         "<ROW t=\"610162\"" + mark + "t\"/>\r\n"},
        {"text that is not UTF-8",
         {{"t", 253, false, "caf\xE9", true}},
         "<ROW t=\"636166E9\"" + mark + "t\"/>\r\n"},
        {"U+FFFF in text",
         {{"t", 253, false, "x\xEF\xBF\xBF", true}},
         "<ROW t=\"78EFBFBF\"" + mark + "t\"/>\r\n"},
        {"a control character in a value of another type",
         {{"u", 6, false, "1\x05", true}},
         "<ROW u=\"3105\"" + mark + "u\"/>\r\n"},
        {"two marked values among others",
         {{"a b", 252, false, "\x02", true},
          {"n", 3, false, "1"},
          {"c", 254, false, "x\x1B", true},
          {"d", 253, true, "y"}},
         "<ROW a_x0020_b=\"02\" n=\"1\" c=\"781B\" d=\"79\"" + mark + "a_x0020_b c\"/>\r\n"},
        {"UTF-8, tab and line ends stay text",
         {{"t", 252, false, "\xC3\x9F\xC3\xB8\tx\n\r"}},
         "<ROW t=\"\xC3\x9F\xC3\xB8&#9;x&#10;&#13;\"/>\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<SExportColumn> columns;
        FixtureRow row;
        for (const Column& column : c.columns) {
            SExportColumn exportColumn;
            exportColumn.strName = column.name;
            exportColumn.nFieldType = column.type;
            exportColumn.bBinary = column.binary;
            columns.push_back(exportColumn);
            row.push_back(column.value);
        }
        // The test checks the exact row text first, then parses the whole file to show that it
        // reads back to the same bytes.
        EXPECT_EQ(RowPiece(columns, row, exportfixture::Options(ExportFileType::Xml)), c.expected) << c.what;

        testsupport::XmlExport xml;
        std::string error;
        ASSERT_TRUE(testsupport::ReadXmlExport(
            WriteFile(columns, {row}, exportfixture::Options(ExportFileType::Xml)), xml, error))
            << c.what << ": " << error;
        // Expects one ROW element holding one value per column, NULLs included.
        ASSERT_EQ(xml.rows.size(), 1u) << c.what;
        ASSERT_EQ(xml.rows[0].size(), row.size()) << c.what;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // A value is flagged as hexadecimal exactly when it is not NULL and its column holds
            // bytes or the case marks it.
            EXPECT_EQ(xml.hexValues[0][i], row[i] && (c.columns[i].binary || c.columns[i].marked))
                << c.what << " " << c.columns[i].name;
            EXPECT_EQ(xml.rows[0][i], row[i]) << c.what << " " << c.columns[i].name;
            // The per-column flag follows bBinary alone, not the row marks.
            EXPECT_EQ(xml.fieldHex[i], c.columns[i].binary) << c.what << " " << c.columns[i].name;
        }
    }
}
