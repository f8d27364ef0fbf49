// The four export file formats, written from rows fed directly to the writers.

#include "engine/export/ExportWriters.h"
#include "ExportExpectations.h"
#include "ExportFixture.h"
#include "engine/export/ExportColumnType.h"
#include "platform/FolderBelow.h"
#include "support/ExportReadBack.h"
#include "support/MarkupReaders.h"
#include "support/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sstream>

using exportfixture::FixtureRow;
using testsupport::ReadWholeFile;

namespace {

// One row in the form the client library hands it over.
struct RowBuffer {
    // Each value becomes a pointer and a length. A NULL value (an empty optional) gets a null
    // pointer and length 0, while an empty string gets a non-null pointer and length 0; this is
    // how the writers tell NULL from empty text. The pointers point into the row's own strings, so
    // the row must outlive the buffer and stay unchanged while it is used.
    explicit RowBuffer(const FixtureRow& row) {
        for (const auto& value : row) {
            pointers.push_back(value ? value->data() : nullptr);
            lengths.push_back(value ? value->size() : 0);
        }
    }
    // Parallel to lengths: entry i of both describes column i. The writers receive both arrays
    // through data().
    std::vector<const char*> pointers;
    std::vector<unsigned long> lengths;
};

// Writes a whole file: header, rows and footer.
std::string WriteFile(const std::vector<SExportColumn>& columns, const std::vector<FixtureRow>& rows,
                      const SExportOptions& options) {
    // The temporary folder lives until the function returns, so the file can still be read back at
    // the end.
    testsupport::TempFolder folder;
    const std::string path = folder.File("out");
    // CreateExportFile receives the descriptor of the opened folder together with the full path.
    const platform::FolderHandle opened(platform::OpenFolderBelow(folder.Folder(), ""));
    // The steps run in a fixed order: create, header, each row, footer, close. The file is closed
    // before ReadWholeFile reads it back. EXPECT rather than ASSERT lets a failed step still
    // return whatever was written, so the caller's comparison shows the text.
    CExportFile file;
    EXPECT_TRUE(CreateExportFile(file, opened.Fd(), path));
    EXPECT_TRUE(WriteExportHeader(file, path, columns, options));
    for (const FixtureRow& row : rows) {
        RowBuffer buffer(row);
        EXPECT_TRUE(
            WriteExportRow(file, path, buffer.pointers.data(), buffer.lengths.data(), columns, options));
    }
    // The footer is chosen by the file type alone, not by the rest of the options.
    EXPECT_TRUE(WriteExportFooter(file, path, options.EXPORT_FILE_TYPE));
    EXPECT_TRUE(file.Close());
    return ReadWholeFile(path);
}

// Writes the shared fixture's columns and rows with the fixture's options for one file type. Both
// the golden and the read-back tests use it.
std::string WriteFixture(std::uint8_t fileType) {
    return WriteFile(exportfixture::Columns(), exportfixture::Rows(), exportfixture::Options(fileType));
}

// Column names in column order, which is the form a read-back reports them in.
std::vector<std::string> ColumnNames() {
    std::vector<std::string> names;
    for (const SExportColumn& column : exportfixture::Columns())
        names.push_back(column.strName);
    return names;
}

// The parameter is the export file type number.
class ExportFormatTest : public testing::TestWithParam<std::uint8_t> {};

} // namespace

// Compares the whole file byte for byte with a stored golden file for the same type, so any change
// in header, escaping, row or footer text shows up.
TEST_P(ExportFormatTest, FixtureMatchesGoldenFileByteForByte) {
    const std::string written = WriteFixture(GetParam());
    const std::string goldenPath = exportfixture::GoldenPath(GetParam());
    // When this environment variable is set, to any value, the golden file is first overwritten
    // with the new output, so the comparison that follows passes. The variable is meant for
    // deliberately refreshing the golden files.
    if (std::getenv("DORVANE_UPDATE_GOLDEN"))
        testsupport::WriteWholeFile(goldenPath, written);
    EXPECT_EQ(written, ReadWholeFile(goldenPath)) << goldenPath;
}

// Runs every TEST_P of the suite, including the one defined below, once for each of the four file
// types. The case texts below pair 1 with CSV, 2 with XML, 3 with HTML and 4 with TEXT.
INSTANTIATE_TEST_SUITE_P(AllTypes, ExportFormatTest, testing::Values(1, 2, 3, 4));

// Parses the written fixture with the same options it was written with. The names and every row,
// NULLs included, must come back unchanged, so the escaping of each format round-trips.
TEST_P(ExportFormatTest, FixtureReadsBackToTheValues) {
    const SExportOptions options = exportfixture::Options(GetParam());
    exportreadback::ExportContents contents;
    std::string error;
    // ASSERT stops the test here, because contents would be meaningless after a failed parse.
    ASSERT_TRUE(exportreadback::ReadExportFile(WriteFixture(GetParam()), options, contents, error)) << error;
    EXPECT_EQ(contents.names, ColumnNames());
    EXPECT_EQ(contents.rows, exportfixture::Rows());
}

// Type 2 is XML. The expected list follows the fixture's eight columns in order.
TEST(ExportWriters, XmlFieldTypesOfTheColumns) {
    testsupport::XmlExport xml;
    std::string error;
    ASSERT_TRUE(testsupport::ReadXmlExport(WriteFixture(2), xml, error)) << error;
    EXPECT_EQ(xml.fieldTypes, (std::vector<std::string>{"Integer", "Varchar", "Decimal", "Text", "DateTime",
                                                        "Set", "Integer", "Varchar"}));
}

namespace {

// One case of RowTexts. Each pair in values becomes a column named c0, c1, and so on, with that
// field type, and the value becomes that column's entry in the row.
struct RowCase {
    const char* what;
    std::uint8_t fileType;
    std::vector<std::pair<int, exportfixture::Value>> values; // field type and value
    std::string expected;                                     // the row piece
    // A null pointer keeps the fixture's option. An empty text is a setting of its own: per the
    // case names, it means no enclosure or no escape character.
    const char* enclosure = nullptr;                          // instead of the format's own
    const char* escape = nullptr;                             // instead of the format's own
};

// Fixture options for the type with column names turned off; every other option stays as the
// fixture sets it.
SExportOptions CaseOptions(std::uint8_t fileType) {
    SExportOptions options = exportfixture::Options(fileType);
    options.ADD_COLUMN_NAMES = 0;
    return options;
}

// The text of one row alone.
std::string RowPiece(const std::vector<SExportColumn>& columns, const FixtureRow& row,
                     const SExportOptions& options) {
    // Writes one row with no header and no footer, so the file holds exactly that row's text. For
    // HTML, for example, that is the tr element without any table around it.
    testsupport::TempFolder folder;
    const std::string path = folder.File("row");
    const platform::FolderHandle opened(platform::OpenFolderBelow(folder.Folder(), ""));
    CExportFile file;
    EXPECT_TRUE(CreateExportFile(file, opened.Fd(), path));
    RowBuffer buffer(row);
    EXPECT_TRUE(WriteExportRow(file, path, buffer.pointers.data(), buffer.lengths.data(), columns, options));
    EXPECT_TRUE(file.Close());
    return ReadWholeFile(path);
}

} // namespace

// Values are written whole. CSV and TEXT escape them as the server's SELECT ... INTO OUTFILE does
// (NULL as \N, the escape, enclosure and line-end characters and NUL escaped), or, without an escape
// character, double the enclosure and write NULL as the bare word. XML and HTML give the stored
// text, a NULL without an XML attribute and as an HTML cell of class null.
TEST(ExportWriters, RowTexts) {
    // A default-constructed Value is NULL, which RowBuffer turns into a null pointer.
    const exportfixture::Value null;
    using namespace std::string_literals;
    // Worked example: the first case, in CSV, gives "1", then \N for NULL, then "a\"b" with the
    // quote escaped, and ends with CR LF. The s suffix marks literals that contain a NUL byte;
    // without it the string would end at the NUL.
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
        {"line feed in HTML", 3, {{252, "a\nb"}}, "<tr>\r\n<td>a\nb</td>\r\n</tr>\r\n"},
        {"references in HTML stay as typed",
         3,
         {{253, "&nbsp;<b>"}},
         "<tr>\r\n<td>&amp;nbsp;&lt;b&gt;</td>\r\n</tr>\r\n"},
        {"blanks in HTML stay blanks", 3, {{253, " a  b "}}, "<tr>\r\n<td> a  b </td>\r\n</tr>\r\n"},
        {"NULL, empty and the word NULL in HTML",
         3,
         {{253, null}, {253, ""}, {253, "NULL"}},
         "<tr>\r\n<td class=\"null\"></td>\r\n<td></td>\r\n<td>NULL</td>\r\n</tr>\r\n"},
        {"quotes, tab and carriage return in HTML",
         3,
         {{252, "it's \"x\"\t\r\n"}},
         "<tr>\r\n<td>it&#39;s &quot;x&quot;\t&#13;\n</td>\r\n</tr>\r\n"},
        {"control characters in HTML in hexadecimal",
         3,
         {{252, "a\0\x01"s}, {253, "caf\xE9"}},
         "<tr>\r\n<td class=\"hex\">610001</td>\r\n<td class=\"hex\">636166E9</td>\r\n</tr>\r\n"},
        {"C1 control characters and DEL in HTML in hexadecimal, as C0 ones",
         3,
         {{253, "a\xC2\x80"}, {253, "\xC2\x9F"}, {253, "a\x7F"}, {253, "\xC2\xA0\xC2\xA9~"}},
         "<tr>\r\n<td class=\"hex\">61C280</td>\r\n<td class=\"hex\">C29F</td>\r\n"
         "<td class=\"hex\">617F</td>\r\n<td>\xC2\xA0\xC2\xA9~</td>\r\n</tr>\r\n"},
        {"unknown file type writes nothing", 9, {{3, "1"}}, ""},
    };
    // Builds the columns and the row for one case from its pairs.
    for (const RowCase& c : cases) {
        std::vector<SExportColumn> columns;
        std::vector<exportfixture::Value> row;
        for (const auto& [type, value] : c.values) {
            SExportColumn column;
            // The name is taken before the push, so the columns are named c0, c1, c2 in order.
            column.strName = "c" + std::to_string(columns.size());
            column.nFieldType = type;
            columns.push_back(column);
            row.push_back(value);
        }
        SExportOptions options = CaseOptions(c.fileType);
        // Options are overridden only where a case gives its own enclosure or escape.
        if (c.enclosure)
            options.FIELDS_ENCLOSED = c.enclosure;
        if (c.escape)
            options.FIELDS_ESCAPED = c.escape;
        // The description names the failing case, because all cases share a single test.
        EXPECT_EQ(RowPiece(columns, row, options), c.expected) << c.what;
    }
}

// Header lines, together with how separators and enclosures are used in headers and in rows.
TEST(ExportWriters, HeadersAndSeparators) {
    // The second name contains a space, which shows that CSV and TEXT headers write names without
    // altering them.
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
    // Writing no rows gives only the header and the footer. The "no names" case expects an empty
    // file, so for these types the footer adds nothing.
    for (const HeaderCase& c : cases) {
        SExportOptions options = exportfixture::Options(c.fileType);
        options.FIELDS_TERMINATED = c.separator;
        options.FIELDS_ENCLOSED = c.enclosure;
        options.ADD_COLUMN_NAMES = c.addNames;
        EXPECT_EQ(WriteFile(columns, {}, options), c.expected) << c.what;
    }
    // With no columns and names on, the header is only the line end.
    SExportOptions options = exportfixture::Options(ExportFileType::Csv);
    EXPECT_EQ(WriteFile({}, {}, options), "\r\n") << "no columns: the line end alone";
    options.FIELDS_TERMINATED = "||";
    // The two-character separator is also written whole between row values.
    EXPECT_EQ(RowPiece(columns, {"1", "2"}, options), "\"1\"||\"2\"\r\n");
    // The separator is still "||" here. The case shows that TEXT encloses row values, although its
    // header names are never enclosed.
    options.EXPORT_FILE_TYPE = ExportFileType::Text;
    options.FIELDS_ENCLOSED = "'";
    EXPECT_EQ(RowPiece(columns, {"1", "2"}, options), "'1'||'2'\r\n") << "TEXT rows use the enclosure";
}

// No names and no rows leave the file empty, so neither the header nor the CSV footer writes
// anything on its own.
TEST(ExportWriters, EmptyTableWithoutNamesGivesAnEmptyFile) {
    SExportOptions options = exportfixture::Options(ExportFileType::Csv);
    options.ADD_COLUMN_NAMES = 0;
    EXPECT_EQ(WriteFile(exportfixture::Columns(), {}, options), "");
}

// Creating with an empty path fails. The file is then never opened, and each writer on it must
// return false rather than write.
TEST(ExportWriters, EmptyPathIsRefused) {
    CExportFile file;
    EXPECT_FALSE(CreateExportFile(file, AT_FDCWD, ""));
    const char* values[] = {"1"};
    unsigned long lengths[] = {1};
    auto columns = exportfixture::Columns();
    // One column, to match the single value and length given.
    columns.resize(1);
    EXPECT_FALSE(WriteExportHeader(file, "", columns, exportfixture::Options(ExportFileType::Csv)));
    EXPECT_FALSE(
        WriteExportRow(file, "", values, lengths, columns, exportfixture::Options(ExportFileType::Csv)));
    // Type 2 is XML, which per these tests writes a footer of its own.
    EXPECT_FALSE(WriteExportFooter(file, "", 2));
}

// Names that XML attributes cannot take are escaped as _xHHHH_, or as _xHHHHHHHH_ beyond four hex
// digits. In "zip code" the space becomes _x0020_, and in "1st" the leading digit becomes _x0031_.
// The text "_x0020_" gets its first underscore escaped as _x005F_, so a reader does not decode it.
// "_x0041-" stays as it is because no closing underscore follows. "xmlns" has its first letter
// escaped, while "xmlns:a" only has its colon escaped.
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
        {"xmlns", "_x0078_mlns"},
        {"xmlns:a", "xmlns_x003A_a"},
        {"XMLNS", "XMLNS"},
        {"xml_data", "xml_data"},
        {"Preis \xE2\x82\xAC", "Preis_x0020__x20AC_"},
        {"stra\xC3\x9F"
         "e",
         "stra\xC3\x9F"
         "e"},
        {"a\xF0\x9F\x98\x80", "a_x0001F600_"},
        {"\xC2\xB7mid\xC2\xB7", "_x00B7_mid\xC2\xB7"},
        {"_x0041\xE2\x82\xAC", "_x005F_x0041_x20AC_"},
        {"_x00410041 ", "_x005F_x00410041_x0020_"},
        {"_x0041-", "_x0041-"},
        {"a\x01", "a_x0001_"},
    };
    // Each name is tried as the only column, of type 3 with value "1". The attribute then appears
    // exactly as expected.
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
    // binary sets bBinary. marked flags a value that is not binary but is still expected in
    // hexadecimal because of its content.
    struct Column {
        std::string name;
        int type;
        bool binary;
        exportfixture::Value value;
        bool marked = false; // a value of text in hexadecimal
    };
    // A NULL value, used for the cases where a column has no value.
    const exportfixture::Value null;
    // The mark a row gets when any of its text values is in hexadecimal: a namespace declaration
    // and an attribute listing the marked attribute names. The "two marked values" case gives
    // "a_x0020_b c", escaped names separated by a space.
    const std::string mark = " xmlns:dorvane=\"urn:dorvane:export\" dorvane:hex=\"";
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
    // Each case is checked twice: once as the exact row text, then as a whole file parsed by
    // ReadXmlExport.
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
        EXPECT_EQ(RowPiece(columns, row, exportfixture::Options(ExportFileType::Xml)), c.expected) << c.what;

        testsupport::XmlExport xml;
        std::string error;
        ASSERT_TRUE(testsupport::ReadXmlExport(
            WriteFile(columns, {row}, exportfixture::Options(ExportFileType::Xml)), xml, error))
            << c.what << ": " << error;
        ASSERT_EQ(xml.rows.size(), 1u) << c.what;
        ASSERT_EQ(xml.rows[0].size(), row.size()) << c.what;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Only a non-NULL value of a binary or marked column counts as hex. A NULL has no
            // attribute at all, so it is never hex.
            EXPECT_EQ(xml.hexValues[0][i], row[i] && (c.columns[i].binary || c.columns[i].marked))
                << c.what << " " << c.columns[i].name;
            // The original bytes come back, whether they were written as text or as hex.
            EXPECT_EQ(xml.rows[0][i], row[i]) << c.what << " " << c.columns[i].name;
            // FIELD metadata marks hex by column, following bBinary alone; per-row marks do not
            // affect it.
            EXPECT_EQ(xml.fieldHex[i], c.columns[i].binary) << c.what << " " << c.columns[i].name;
        }
    }
}

namespace {

// Runs a Python 3 script on the text, written to a file whose path is the script's argument.
testsupport::ProcessResult RunPythonOn(const char* script, const std::string& text) {
    // The folder, and with it the file, stays until the process has finished and the function
    // returns. The call needs python3 on the PATH.
    testsupport::TempFolder folder;
    const std::string path = folder.File("export");
    testsupport::WriteWholeFile(path, text);
    return testsupport::RunProcess({"python3", "-c", script, path});
}

// Python's xml.etree (expat, XML 1.0 fourth-edition names) reads an XML export: per FIELD a line of
// its FieldName, its AttributeName with the _xHHHH_ and _xHHHHHHHH_ sequences read back and its
// FieldType; per ROW a line of the values of the FIELDs' attributes (= and the UTF-8 bytes in hex,
// the text itself for Encoding="hex", - for none), then any attribute no FIELD names.
constexpr const char* kXmlEtreeReader = R"(
import re, sys, xml.etree.ElementTree as ET
def decoded(name):
    return re.sub("_x([0-9A-Fa-f]{8}|[0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), name)
def utf8(text):
    return text.encode("utf-8").hex().upper()
root = ET.parse(sys.argv[1]).getroot()
fields = root.findall("METADATA/FIELDS/FIELD")
for field in fields:
    print(utf8(field.get("FieldName")), utf8(decoded(field.get("AttributeName"))), field.get("FieldType"))
names = set(field.get("AttributeName") for field in fields)
for row in root.findall("ROWDATA/ROW"):
    values = []
    for field in fields:
        value = row.get(field.get("AttributeName"))
        values.append("-" if value is None else "=" + (value if field.get("Encoding") == "hex" else utf8(value)))
    print(" ".join(values + sorted(set(row.keys()) - names)))
)";

// The reader's output for the columns and rows as written, the column names as FieldName gives them.
std::string XmlEtreeReads(const std::vector<SExportColumn>& columns,
                          const std::vector<std::string>& fieldNames, const std::vector<FixtureRow>& rows) {
    // Builds what the script prints when it reads the file correctly. Each FieldName must be the
    // given one, and each decoded AttributeName must equal the column's name exactly. The
    // comparison needs Hex to spell bytes the way the script's upper-case hex does.
    std::string read;
    for (std::size_t i = 0; i < columns.size(); ++i)
        read += exportexpect::Hex(fieldNames[i]) + " " + exportexpect::Hex(columns[i].strName) + " " +
                XmlFieldTypeName(columns[i].nFieldType, columns[i].bBinary) + "\n";
    for (const FixtureRow& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            read += (i ? " " : "") + (row[i] ? "=" + exportexpect::Hex(*row[i]) : std::string("-"));
        read += "\n";
    }
    return read;
}

// The first line where two texts differ, with its number; empty when they are equal.
std::string FirstDifferentLine(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE;
    for (int number = 1;; ++number) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreE = static_cast<bool>(std::getline(e, lineE));
        if (!moreA && !moreE)
            return {};
        if (moreA != moreE || lineA != lineE)
            return "line " + std::to_string(number) + ": read " + (moreA ? lineA : "(nothing)") +
                   ", expected " + (moreE ? lineE : "(nothing)");
    }
}

} // namespace

// Column names a careless export turns into a namespace declaration (xmlns), a name expat refuses
// (the euro sign, a character beyond U+FFFF) or an ambiguous escape: Python's xml.etree finds every
// row and every value, each FIELD's AttributeName reads back as its column name, a BLOB is a Blob.
TEST(ExportWriters, XmlColumnNamesCostNoValueToXmlEtree) {
    // fieldName defaults to name. Only the control-character name has a different FieldName, with
    // the character escaped.
    struct NameCase {
        std::string name;
        std::string fieldName = name; // as FieldName gives it
    };
    const std::vector<NameCase> names = {
        {"id"},
        {"xmlns"},
        {"xmlns:a"},
        {"Preis \xE2\x82\xAC"},
        {"stra\xC3\x9F"
         "e"},
        {"1st"},
        {"zip code"},
        {"_x0041_"},
        {"_x0041\xE2\x82\xAC"},
        {"XMLNS"},
        {"xml"},
        {"a\xF0\x9F\x98\x80"},
        {"-"},
        {"a:b"},
        {"\xE6\x9D\xB1\xE4\xBA\xAC"},
        {"ctl\x01", "ctl_x0001_"},
        {"blob"},
    };
    std::vector<SExportColumn> columns;
    std::vector<std::string> fieldNames;
    for (const NameCase& c : names) {
        // Every column is of type 252, and only "blob" is binary, so its values are written in
        // hex.
        SExportColumn& column = columns.emplace_back();
        column.strName = c.name;
        column.nFieldType = 252;
        column.bBinary = c.name == "blob";
        fieldNames.push_back(c.fieldName);
    }
    // Three rows. (r + i) % 3 == 2 spreads the NULLs diagonally: row 0 has one in column 2, row 1
    // in column 1, row 2 in column 0. The values hold an ampersand, angle brackets, quotes, a line
    // feed and the row and column numbers, which makes each value distinct.
    std::vector<FixtureRow> rows(3);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = 0; i < columns.size(); ++i)
            rows[r].push_back((r + i) % 3 == 2
                                  ? exportfixture::Value()
                                  : " a & <b> \"" + std::to_string(r) + "\"\n" + std::to_string(i));
    const std::string text = WriteFile(columns, rows, exportfixture::Options(ExportFileType::Xml));

    // The script must exit cleanly and print exactly the expected lines. The written XML is shown
    // on failure.
    const testsupport::ProcessResult python = RunPythonOn(kXmlEtreeReader, text);
    EXPECT_EQ(python.exitCode, 0) << python.output;
    EXPECT_EQ(python.output, XmlEtreeReads(columns, fieldNames, rows)) << text;

    // The project's own reader must also give back every row.
    testsupport::XmlExport xml;
    std::string error;
    ASSERT_TRUE(testsupport::ReadXmlExport(text, xml, error)) << error;
    EXPECT_EQ(xml.rows, rows);
}

// Every character of the Basic Multilingual Plane that XML can carry, and some beyond it, as a
// column name of one character and as the second character of a name: expat reads the file, and
// every attribute reads back as its column name and gives its value.
TEST(ExportWriters, EveryCharacterOfAColumnNameReadsBackFromXmlEtree) {
    // Encodes one code point as UTF-8 by range. For example, 0xE9 is below 0x800 and gives 0xC0 |
    // 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    auto utf8 = [](std::uint32_t c) {
        std::string bytes;
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
        return bytes;
    };
    std::vector<std::uint32_t> characters;
    // Covers 0x20 up to 0xFFFD, skipping the surrogates, which UTF-8 cannot carry, and stopping
    // before 0xFFFE and 0xFFFF. That gives 65502 - 2048 = 63454 characters.
    for (std::uint32_t c = 0x20; c < 0xFFFE; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            characters.push_back(c);
    // Adds tab, line feed and carriage return, plus three code points beyond the BMP, the last
    // being 0x10FFFF: 63460 characters in all.
    for (std::uint32_t c : {0x9u, 0xAu, 0xDu, 0x10000u, 0x1F600u, 0x10FFFFu})
        characters.push_back(c);
    std::vector<SExportColumn> columns;
    FixtureRow row;
    for (std::uint32_t c : characters) {
        // Each character is used alone, where the stricter rules for a first character apply, and
        // after "a". That makes 126920 columns.
        for (const std::string& name : {utf8(c), "a" + utf8(c)}) {
            SExportColumn& column = columns.emplace_back();
            column.strName = name;
            column.nFieldType = 253;
            // The value is the running column count, so every value differs.
            row.push_back(std::to_string(columns.size()));
        }
    }
    // For these names FieldName is expected to equal the column name.
    std::vector<std::string> fieldNames;
    for (const SExportColumn& column : columns)
        fieldNames.push_back(column.strName);
    const std::string text = WriteFile(columns, {row}, exportfixture::Options(ExportFileType::Xml));

    const testsupport::ProcessResult python = RunPythonOn(kXmlEtreeReader, text);
    // Only the start of the output is shown, because it can be very long.
    EXPECT_EQ(python.exitCode, 0) << python.output.substr(0, 2000);
    // Reports the first line that differs instead of the whole output.
    EXPECT_EQ(FirstDifferentLine(python.output, XmlEtreeReads(columns, fieldNames, {row})), "");
}

// Python's html.parser reads an HTML export: the declaration, the elements around the table, the
// meta charset, then per row of the table its cells: NULL for an empty cell of class null, hex: and
// the text of a cell of class hex, otherwise = and the UTF-8 bytes of the text in hex.
constexpr const char* kHtmlParserReader = R"(
import sys
from html.parser import HTMLParser
class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.declarations, self.outline, self.charset, self.rows, self.cell = [], [], None, [], None
    def handle_decl(self, declaration):
        self.declarations.append(declaration)
    def handle_starttag(self, tag, attributes):
        if tag == "tr":
            self.rows.append([])
        elif tag in ("th", "td"):
            self.cell = [dict(attributes).get("class"), ""]
        else:
            self.outline.append(tag)
        if tag == "meta":
            self.charset = dict(attributes).get("charset")
    def handle_endtag(self, tag):
        if tag in ("th", "td"):
            kind, text = self.cell
            self.rows[-1].append("NULL" if kind == "null" and text == "" else
                                 "hex:" + text if kind == "hex" else
                                 "=" + text.encode("utf-8").hex().upper() if kind is None else "?" + str(kind))
            self.cell = None
        elif tag != "tr":
            self.outline.append("/" + tag)
    def handle_data(self, data):
        if self.cell is not None:
            self.cell[1] += data
reader = Reader()
with open(sys.argv[1], encoding="utf-8", newline="") as page:
    reader.feed(page.read())
reader.close()
print(reader.declarations)
print(" ".join(reader.outline))
print(reader.charset)
for row in reader.rows:
    print(" ".join(row))
)";

// Every value comes back from Python's html.parser as it is stored: blanks at both ends, line breaks,
// quotes and references as typed, the text NULL apart from NULL and from the empty text; bytes, a
// control character and bytes that are not UTF-8 in hexadecimal. The page is a whole document.
TEST(ExportWriters, HtmlGivesEveryValueBackToHtmlParser) {
    using namespace std::string_literals;
    // A NULL value.
    const exportfixture::Value null;
    const struct {
        exportfixture::Value text;
        // Set for texts expected back in hexadecimal.
        bool inHex = false; // what a page cannot show as text
    } texts[] = {
        {"  lead and trail  "},
        {""},
        {null},
        {"NULL"},
        {"line1\nline2\r\nline3\r"},
        {"\nfirst line empty"},
        {"tab\there"},
        {"a & <b> \"c\" 'd' </td>"},
        {"&nbsp;&amp;&#13;"},
        {"\xF0\x9F\x98\x80 \xE6\x9D\xB1"},
        {"a\x01"
         "b",
         true},
        {"nul\0"s, true},
        {"caf\xE9", true},
    };
    // The names contain blanks, a line break and angle brackets, so the header cells are checked
    // as well. The third column's cells are expected in hexadecimal, as a column of bytes.
    std::vector<SExportColumn> columns(3);
    columns[0] = {0, "id", "", "int", 3, false};
    columns[1] = {0, " a  text\n", "", "text", 252, false};
    columns[2] = {0, "b<l>ob", "", "blob", 252, true};
    // Uses the same three forms the script prints: NULL, hex: followed by hex, or = followed by
    // the UTF-8 bytes in hex.
    auto cell = [](const exportfixture::Value& value, bool hex) {
        return !value ? std::string("NULL") : (hex ? "hex:" : "=") + exportexpect::Hex(*value);
    };
    // The page must be a whole document: its declaration, the elements around the table and its
    // charset come first.
    std::string expected = "['DOCTYPE html']\n"
                           "html head meta title /title style /style /head body table /table /body /html\n"
                           "UTF-8\n";
    // The header row of names, each as text.
    for (std::size_t i = 0; i < columns.size(); ++i)
        expected += (i ? " " : "") + cell(columns[i].strName, false);
    expected += "\n";
    std::vector<FixtureRow> rows;
    for (const auto& [text, inHex] : texts) {
        const std::size_t i = rows.size();
        // The bytes column cycles through NULL, empty and three bytes by i % 3. Row 0 gets NULL,
        // row 1 empty, row 2 the bytes. An empty value gives "hex:" with nothing after it, so it
        // stays distinct from NULL.
        const exportfixture::Value bytes = i % 3 == 0 ? null : i % 3 == 1 ? ""s : "\0\xFF\n"s;
        rows.push_back({std::to_string(i), text, bytes});
        expected += cell(std::to_string(i), false) + " " + cell(text, inHex) + " " + cell(bytes, true) + "\n";
    }
    // Written with the HTML options, header and footer included.
    const std::string page = WriteFile(columns, rows, exportfixture::Options(ExportFileType::Html));

    const testsupport::ProcessResult python = RunPythonOn(kHtmlParserReader, page);
    EXPECT_EQ(python.exitCode, 0) << python.output;
    EXPECT_EQ(python.output, expected) << page;
    // The page must carry this style, so a browser does not collapse the blanks and line breaks
    // the values keep.
    EXPECT_NE(page.find("white-space: pre-wrap"), std::string::npos) << "blanks and line breaks are shown";

    // The project's own reader must also give back every row, NULLs and bytes included.
    testsupport::HtmlExport html;
    std::string error;
    ASSERT_TRUE(testsupport::ReadHtmlExport(page, html, error)) << error;
    EXPECT_EQ(html.rows, rows);
}
