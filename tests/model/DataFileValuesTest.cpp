// Texts and numbers through a real data file (the options file), both directions.
#include "model/DataFileKinds.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "support/DataFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::TempFolder;

namespace {

// Printable renders each byte below 0x20 or from 0x7F up as \xHH with two upper-case hex digits
// and every other byte as itself, so "\r\n" becomes "\x0D\x0A". The 8-byte buffer holds the
// four-character escape and its terminating zero. Comparing these forms keeps failure messages
// readable.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        char hex[8];
        // Because c is an unsigned char, the bytes 0x80 to 0xFF compare as high values here, not
        // as negative ones.
        std::snprintf(hex, sizeof hex, c < 0x20 || c >= 0x7F ? "\\x%02X" : "%c", c);
        out += hex;
    }
    return out;
}

// The children are put in as they are, with no escaping, so the caller controls the exact raw text
// of each element the reader sees.
std::string OptionsText(const std::string& children) {
    return "<?xml version=\"1.0\"?>\n<VANTOREL_DVN_SYSTEM_OPTIONS>\n\t<VERSION>4.1</VERSION>\n" + children +
           "</VANTOREL_DVN_SYSTEM_OPTIONS>\n";
}

} // namespace

// Every text comes back byte for byte, also those that pugixml's default parsing would change
// (a text of blanks only, carriage returns).
TEST(DataFileValues, TextsComeBackExactly) {
    // The texts cover the empty text, XML special characters, bytes that are not valid UTF-8 next
    // to valid UTF-8, blank-only texts, each form of carriage return, control bytes, and an entity
    // spelled out that must stay literal.
    const std::string texts[] = {
        "",
        "\"quoted\" & <tag> 'apos' ]]>",
        "\x80\x81\xFE\xFF \xC3\xA9t\xC3\xA9",
        "  leading and trailing blanks  ",
        " ",
        "\t",
        "\n",
        " \r\n ",
        "line one\r\nline two\r\n",
        "carriage\rreturn",
        "\x01\x02\x1F control",
        "&amp; stays literal",
    };
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    for (const std::string& text : texts) {
        SCOPED_TRACE(Printable(text));
        SSystemOptions options;
        options.USERNAME = text;
        // Wrapping the text in "x" puts the same bytes inside a value rather than making up the
        // whole of it.
        options.EMAIL_SCRIPT_URL = "x" + text + "x";
        SetSystemOptions(options);
        ASSERT_EQ(SaveSystemOptions(), 1);
        // Resetting to default options before reading means the values compared can only have come
        // from the file.
        SetSystemOptions(SSystemOptions());
        ASSERT_EQ(ReadSystemOptionsXml(), 1);
        EXPECT_EQ(Printable(GetSystemOptions().USERNAME), Printable(text));
        EXPECT_EQ(Printable(GetSystemOptions().EMAIL_SCRIPT_URL), Printable("x" + text + "x"));
    }
}

// A zero byte cannot be written into the XML text: the text ends there.
TEST(DataFileValues, TextEndsAtAZeroByte) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    SSystemOptions options;
    // The length 5 is needed because, from a bare literal, the constructor would stop at the zero
    // byte.
    options.USERNAME = std::string("ab\0cd", 5);
    SetSystemOptions(options);
    ASSERT_EQ(SaveSystemOptions(), 1);
    ASSERT_EQ(ReadSystemOptionsXml(), 1);
    EXPECT_EQ(GetSystemOptions().USERNAME, "ab");
}

// The expected values trace the conversion: 300 keeps its low 8 bits (300 - 256 = 44), 70000 keeps
// its low 16 bits (70000 - 65536 = 4464), and 99999999999 ends at 255 for RUN_BY_START and at the
// 32-bit limits for TIP_INDEX.
TEST(DataFileValues, NumbersAreReadAsPugixmlConvertsThem) {
    using Get = std::function<long long(const SSystemOptions&)>;
    const Get runByStart = [](const SSystemOptions& o) { return o.RUN_BY_START; };
    const Get keyCode = [](const SSystemOptions& o) { return o.VIRTUAL_KEY_CODE; };
    const Get tipIndex = [](const SSystemOptions& o) { return o.TIP_INDEX; };
    struct Case {
        const char* element;
        const char* text;
        Get field;
        long long expected;
    } cases[] = {
        {"RUN_BY_START", "300", runByStart, 44},   // low 8 bits
        {"RUN_BY_START", "-1", runByStart, 0},     // unsigned of a negative number
        {"RUN_BY_START", "abc", runByStart, 0},    // not a number
        {"RUN_BY_START", "12abc", runByStart, 12}, // the leading number
        {"RUN_BY_START", "", runByStart, 0},       // present without text
        {"RUN_BY_START", "99999999999", runByStart, 255},
        {"VIRTUAL_KEY_CODE", "70000", keyCode, 4464}, // low 16 bits
        {"TIP_INDEX", "-1", tipIndex, -1},
        {"TIP_INDEX", "99999999999", tipIndex, 2147483647},
        {"TIP_INDEX", "-99999999999", tipIndex, -2147483647 - 1},
    };
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " = " + c.text);
        // Each field starts at 7, so an expected 0 or -1 shows the file's text overwrote it, even
        // an element present with no text.
        SSystemOptions before;
        before.RUN_BY_START = 7;
        before.VIRTUAL_KEY_CODE = 7;
        before.TIP_INDEX = 7;
        SetSystemOptions(before);
        std::string element = c.element;
        // The file is written directly with the options key, so the reader meets exactly this
        // element text and not what the save would produce.
        testsupport::WriteDataFileText(SystemOptionsFilePath(),
                                       OptionsText("\t<" + element + ">" + c.text + "</" + element + ">\n"),
                                       kSystemOptionsKey);
        ASSERT_EQ(ReadSystemOptionsXml(), 1);
        EXPECT_EQ(c.field(GetSystemOptions()), c.expected);
    }
}

// Elements are found by name: order does not matter, the first of a name counts, unknown ones and
// VERSION are ignored.
TEST(DataFileValues, ElementsAreFoundByName) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    SetSystemOptions(SSystemOptions());
    // There are no blanks between elements. An unknown element comes first, PASSWORD stands before
    // USERNAME, USERNAME appears twice and VERSION claims 9.9.
    testsupport::WriteDataFileText(SystemOptionsFilePath(),
                                   "<?xml version=\"1.0\"?><VANTOREL_DVN_SYSTEM_OPTIONS>"
                                   "<UNKNOWN>1</UNKNOWN><PASSWORD>second</PASSWORD><USERNAME>first</USERNAME>"
                                   "<USERNAME>duplicate</USERNAME><VERSION>9.9</VERSION>"
                                   "</VANTOREL_DVN_SYSTEM_OPTIONS>",
                                   kSystemOptionsKey);
    ASSERT_EQ(ReadSystemOptionsXml(), 1);
    SSystemOptions options = GetSystemOptions();
    EXPECT_EQ(options.USERNAME, "first");
    EXPECT_EQ(options.PASSWORD, "second");
    // TIP_INDEX has no element in this file and comes out as -1.
    EXPECT_EQ(options.TIP_INDEX, -1);
}
