// The values of the older binary files, little-endian, and what the reader does at the end of its
// bytes.

#include "legacy/ByteReader.h"
#include "support/LegacyFileWriter.h"

#include <gtest/gtest.h>

#include <climits>

using legacytest::LegacyBytes;

TEST(ByteReader, ValuesAreLittleEndian) {
    ByteReader in(
        std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\xFF\xFF\xFF\xFF", 19));
    EXPECT_EQ(in.Byte(), 0x01);
    EXPECT_EQ(in.U16(), 0x0302);
    EXPECT_EQ(in.U32(), 0x07060504u);
    EXPECT_EQ(in.U64(), 0x0F0E0D0C0B0A0908ull);
    EXPECT_EQ(in.I32(), -1);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Failed());
}

// A text is its length and that many bytes, each combined with the key; its value ends at the first
// zero byte. Flags and times are copied as they stand.
TEST(ByteReader, TextsFlagsAndTimes) {
    LegacyBytes bytes;
    bytes.Text("plain", 0).Text("scrambled", 0x5A).Text(std::string("cut\0rest", 8), 0x5A).Text("", 0x5A);
    bytes.Byte(1).Byte(0).Byte(7).Time({2024, 2, 29, 23, 59, 58, 5});
    ByteReader in(bytes.Bytes());
    EXPECT_EQ(in.Text(0), "plain");
    EXPECT_EQ(in.Text(0x5A), "scrambled");
    EXPECT_EQ(in.Text(0x5A), "cut");
    EXPECT_EQ(in.Text(0x5A), "");
    std::array<std::uint8_t, 3> flags{};
    in.Flags(flags);
    EXPECT_EQ(flags, (std::array<std::uint8_t, 3>{1, 0, 7}));
    const STaskTime time = in.Time();
    EXPECT_EQ(time.YEAR, 2024);
    EXPECT_EQ(time.DAY, 29);
    EXPECT_EQ(time.DAY_OF_WEEK, 5);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Failed());
}

// Each case fails the reader; after that every read gives 0 or empty, also where bytes remain.
TEST(ByteReader, ReadsThatDoNotFitFail) {
    struct Case {
        const char* what;
        std::string bytes;
        void (*read)(ByteReader&);
    } cases[] = {
        {"32-bit value of three bytes", "abc", [](ByteReader& in) { in.U32(); }},
        {"64-bit value of seven bytes", "abcdefg", [](ByteReader& in) { in.U64(); }},
        {"byte past the end", "", [](ByteReader& in) { in.Byte(); }},
        {"time of 27 bytes", std::string(27, '\0'), [](ByteReader& in) { in.Time(); }},
        {"flags past the end", "ab",
         [](ByteReader& in) {
             std::array<std::uint8_t, 7> flags{};
             in.Flags(flags);
         }},
        {"negative text length", LegacyBytes().I32(-1).Raw("abcd").Bytes(),
         [](ByteReader& in) { in.Text(0); }},
        {"text longer than the rest", LegacyBytes().I32(5).Raw("abcd").Bytes(),
         [](ByteReader& in) { in.Text(0); }},
        {"text length cut short", "\x01\x00", [](ByteReader& in) { in.Text(0); }},
        {"count beyond what the rest can hold", LegacyBytes().I32(3).Raw("12345678901").Bytes(),
         [](ByteReader& in) { in.Count(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ByteReader in(c.bytes);
        c.read(in);
        EXPECT_TRUE(in.Failed());
        EXPECT_EQ(in.Byte(), 0);
        EXPECT_EQ(in.Text(0), "");
        EXPECT_EQ(in.Count(), 0);
        EXPECT_TRUE(in.Failed());
    }
    ByteReader counts(LegacyBytes().I32(3).Raw("123456789012").I32(0).Bytes());
    EXPECT_EQ(counts.Count(), 3) << "three entries of four bytes fit";
    counts = ByteReader(LegacyBytes().I32(0).Bytes());
    EXPECT_EQ(counts.Count(), 0);
    EXPECT_FALSE(counts.Failed());
}

// A count of 0 or less says that no entry follows; it comes back as stored and the next value is
// read from the bytes right after it.
TEST(ByteReader, CountsOfZeroOrLessAreReadAsStored) {
    ByteReader in(LegacyBytes().I32(-2).I32(0).I32(INT32_MIN).Text("next", 0).Bytes());
    EXPECT_EQ(in.Count(), -2);
    EXPECT_EQ(in.Count(), 0);
    EXPECT_EQ(in.Count(), INT32_MIN);
    EXPECT_EQ(in.Text(0), "next");
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.Failed());
}
