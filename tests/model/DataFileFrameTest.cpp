/*
 * Tests the frame that all data file kinds share: keyed byte scrambling, the four-byte signature,
 * the layout of an empty document, the text form of each value type written through ElementWriter,
 * and the permissions of a saved file. Most tests save through SaveDataFile into a TempFolder.
 * They then compare either the raw bytes or the whole XML text after unscrambling it with the
 * kind's key. One test goes through the system options save and load to show that a text holding
 * the key byte survives.
 */
#include "model/DataFileFrame.h"
#include "model/Globals.h"
#include "model/SystemOptionsFile.h"
#include "support/DataFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

using testsupport::ReadWholeFile;
using testsupport::TempFolder;

namespace {

// The six kinds, listed so that the key and root checks and the empty-document check cover each of
// them.
const DataFileKind kAllKinds[] = {kTaskListFile,      kSystemOptionsFile, kServerListFile,
                                  kBackupHistoryFile, kTaskLogListFile,   kTaskLogFile};

} // namespace

TEST(DataFileFrame, ScrambleTurnsTheKeyByteIntoZeroAndUnscrambleRestoresIt) {
    const std::uint8_t key = 0x41;
    std::string source = "xAy"; // 'A' is the key
    // The buffer is one byte longer than the source to hold the terminator, and the 0x7F fill
    // shows whether that byte was really written.
    std::string buffer(source.size() + 1, '\x7F');
    // The expected bytes match each source byte XORed with the key: 'x' (0x78) gives 0x39, 'A'
    // gives 0 and 'y' (0x79) gives 0x38. The return value is 3, the source length.
    EXPECT_EQ(ScrambleString(source, buffer.data(), key), 3u);
    EXPECT_EQ(buffer, std::string("\x39\x00\x38\x00", 4)) << "the result is binary and zero-terminated";

    // Index 3 lies past the given length and must still be zero afterwards.
    EXPECT_EQ(UnscrambleString(buffer.data(), 3, key), "xAy");
    EXPECT_EQ(buffer[3], '\0');

    // The middle byte equals the key, so it unscrambles to zero and cuts the text to "x".
    char damaged[4] = {'\x39', '\x41', '\x38', '\x7F'}; // a file byte equal to the key
    EXPECT_EQ(UnscrambleString(damaged, 3, key), "x") << "the text ends at the first zero byte";
    char empty[1] = {'\x7F'};
    EXPECT_EQ(UnscrambleString(empty, 0, key), "");
}

TEST(DataFileFrame, SixDistinctKeysAndRoots) {
    std::set<int> keys;
    std::set<std::string> roots;
    for (const DataFileKind& kind : kAllKinds) {
        keys.insert(kind.key);
        roots.insert(kind.rootName);
        EXPECT_NE(kind.key, 0) << kind.rootName << ": a zero key would leave the text readable";
    }
    // Six members in each set means no two kinds share a key or a root name.
    EXPECT_EQ(keys.size(), 6u);
    EXPECT_EQ(roots.size(), 6u);
}

// The empty form of every kind, byte for byte: signature, scrambled declaration, root and VERSION.
TEST(DataFileFrame, EmptyDocumentBytesOfEveryKind) {
    TempFolder dir;
    for (const DataFileKind& kind : kAllKinds) {
        SCOPED_TRACE(kind.rootName);
        std::string path = dir.File(kind.rootName);
        std::uint64_t size = 0;
        // An empty writer callback gives the smallest document, and size receives the number of
        // bytes written.
        ASSERT_TRUE(SaveDataFile(
            path, kind, [](ElementWriter&) {}, &size));
        std::string bytes = ReadWholeFile(path);
        ASSERT_GE(bytes.size(), 5u);
        EXPECT_EQ(bytes.substr(0, 4), "\xC7\xFE\xBD\xFA");
        // The fifth byte is the first scrambled text byte, which is the '<' that opens the
        // declaration.
        EXPECT_EQ(static_cast<unsigned char>(bytes[4]) ^ kind.key, '<');
        EXPECT_EQ(size, bytes.size());
        std::string root = kind.rootName;
        EXPECT_EQ(testsupport::DataFileText(bytes, kind.key),
                  "<?xml version=\"1.0\"?>\n<" + root + ">\n\t<VERSION>4.1</VERSION>\n</" + root + ">\n");
    }
}

// How each value kind is written: the whole text of a small document.
TEST(DataFileFrame, ValueEncodingsAndEmptyForms) {
    // Each integer field holds its type's extreme value, so the text must show the full decimal
    // form with the right sign.
    struct Sample {
        std::uint8_t byte = 255;
        std::uint16_t word = 65535;
        std::int32_t negative = -1;
        std::uint32_t port = 4294967295u;
        std::uint64_t size = 18446744073709551615ull;
        std::string empty;
        std::string text = "a&b<c>\"d'";
        std::array<std::uint8_t, 7> week{0, 1, 0, 0, 0, 1, 0};
        std::vector<std::string> none;
    } sample;
    TempFolder dir;
    ASSERT_TRUE(SaveDataFile(dir.File("f"), kTaskLogFile, [&](ElementWriter& w) {
        w.Value("B", sample.byte);
        w.Value("W", sample.word);
        w.Value("I", sample.negative);
        w.Value("U", sample.port);
        w.Value("L", sample.size);
        w.Value("E", sample.empty);
        w.Value("T", sample.text);
        w.Flags("F", sample.week);
        w.Strings("S", "X", sample.none);
    }));
    // The expected text escapes &, < and > but keeps quotes as they are. The flags appear as one
    // digit per entry. An empty string is written as an open and close pair, and an empty string
    // list as a self-closing tag.
    EXPECT_EQ(
        testsupport::ReadDataFileText(dir.File("f"), kTaskLogKey),
        "<?xml version=\"1.0\"?>\n<VANTOREL_DVN_TASK_LOGS>\n\t<VERSION>4.1</VERSION>\n"
        "\t<B>255</B>\n\t<W>65535</W>\n\t<I>-1</I>\n\t<U>4294967295</U>\n\t<L>18446744073709551615</L>\n"
        "\t<E></E>\n\t<T>a&amp;b&lt;c&gt;\"d'</T>\n\t<F>0100010</F>\n\t<S />\n</VANTOREL_DVN_TASK_LOGS>\n");
}

TEST(DataFileFrame, SignatureOfShortAndMissingFiles) {
    TempFolder dir;
    // The variable starts non-zero to show that a missing file both returns false and clears the
    // signature.
    std::uint32_t signature = 123;
    EXPECT_FALSE(ReadDataFileSignature(dir.File("missing"), signature));
    EXPECT_EQ(signature, 0u);
    struct Case {
        std::string bytes;
        std::uint32_t value;
    } cases[] = {{"", 0},
                 {"\x01", 0x01},
                 {"\x01\x02", 0x0201},
                 {"\x01\x02\x03", 0x030201},
                 {"\xC7\xFE\xBD\xFA\x00", kDataFileSignature}};
    // Files shorter than four bytes still read as true, with their bytes filling from the low end:
    // bytes 01 02 give 0x0201 and the missing high bytes are zero.
    for (const Case& c : cases) {
        testsupport::WriteWholeFile(dir.File("f"), c.bytes);
        EXPECT_TRUE(ReadDataFileSignature(dir.File("f"), signature));
        EXPECT_EQ(signature, c.value) << c.bytes.size() << " bytes";
    }
}

// A key byte inside a text becomes a zero byte in the file; the length comes from the file size.
TEST(DataFileFrame, TextHoldingTheKeyByteSurvives) {
    TempFolder dir;
    testsupport::ScopedDataFolder folder(dir.Folder());
    SSystemOptions options;
    // The first byte equals the options key, so the scrambled file must contain a zero byte.
    options.USERNAME = std::string(1, static_cast<char>(kSystemOptionsKey)) + "x";
    SetSystemOptions(options);
    ASSERT_EQ(SaveSystemOptions(), 1);
    EXPECT_NE(ReadWholeFile(SystemOptionsFilePath()).find('\0'), std::string::npos);
    // The options are cleared before reading, which proves that the name comes from the file.
    SetSystemOptions(SSystemOptions());
    ASSERT_EQ(ReadSystemOptionsXml(), 1);
    EXPECT_EQ(GetSystemOptions().USERNAME, options.USERNAME);
}

TEST(DataFileFrame, SavedFileIsPrivateToTheUser) {
    TempFolder dir;
    std::string path = dir.File("f");
    ASSERT_TRUE(SaveDataFile(path, kServerListFile, [](ElementWriter&) {}));
    // Masking with perms::all drops the special bits, so only owner read and write remain to
    // compare.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}
