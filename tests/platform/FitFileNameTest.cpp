/*
 * Checks the two file-name fitters. FitFileName joins a stem and an ending within a byte limit,
 * shortening only the stem and only at a character boundary. FitWholeFileName shortens one
 * finished name to kMaxFileNameBytes and keeps its trailing ASCII part. Each case table runs under
 * SCOPED_TRACE, so a failure names its case. Every result is also checked against the size bound,
 * and with IsWholeUtf8 for split characters.
 */
#include "platform/FitFileName.h"
#include "support/RepeatedText.h"

#include <gtest/gtest.h>

#include <string>

using platform::FitFileName;
using platform::FitWholeFileName;
using platform::kMaxFileNameBytes;
using testsupport::RepeatedText;

namespace {

// True when text is whole UTF-8: no character cut at either end.
bool IsWholeUtf8(const std::string& text) {
    // Walks the text one character at a time, taking the length from the lead byte: 1 below 0x80,
    // 4 from 0xF0, 3 from 0xE0, 2 from 0xC0. A continuation byte (0x80 to 0xBF) in the lead place
    // gives 0 and fails, so text that starts inside a character is caught.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        // A lead byte whose character would run past the end means the text was cut inside its
        // last character, for example one byte into a 2-byte letter.
        if (length == 0 || i + length > text.size())
            return false;
        // Every byte after the lead must have the 10 top bits of a continuation byte.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

const std::string kCyrillic = "\xD0\xB6";         // 2 bytes
const std::string kCjk = "\xE6\x97\xA5";          // 3 bytes
const std::string kEmoji = "\xF0\x9F\x93\xA6";    // 4 bytes
// This ending is 19 bytes, so under the 255-byte limit a stem gets 236 bytes of room; the counts
// in the first table follow from that.
const std::string kStamp = "-20310304100100.log"; // what a log file's name ends with

} // namespace

TEST(FitFileName, CutsTheStemAtACharacterSoTheNameFitsAndKeepsTheEnding) {
    struct Case {
        const char* what;
        std::string stem, ending;
        std::size_t limit;
        std::string expected;
    } cases[] = {
        {"short: as it is", "nightly", kStamp, kMaxFileNameBytes, "nightly" + kStamp},
        {"exactly the limit", RepeatedText("a", 255 - kStamp.size()), kStamp, kMaxFileNameBytes,
         RepeatedText("a", 255 - kStamp.size()) + kStamp},
        {"250 ASCII letters", RepeatedText("a", 250), kStamp, kMaxFileNameBytes,
         RepeatedText("a", 236) + kStamp},
        // 236 bytes of room: 118 two-byte letters fit exactly.
        {"152 Cyrillic letters", RepeatedText(kCyrillic, 152), kStamp, kMaxFileNameBytes,
         RepeatedText(kCyrillic, 118) + kStamp},
        // 235 bytes of room: the 118th letter would be cut, so it goes whole.
        {"Cyrillic, odd room", RepeatedText(kCyrillic, 152), kStamp + "_", kMaxFileNameBytes,
         RepeatedText(kCyrillic, 117) + kStamp + "_"},
        {"three-byte characters", RepeatedText(kCjk, 100), ".his", kMaxFileNameBytes,
         RepeatedText(kCjk, 83) + ".his"},
        {"four-byte characters", RepeatedText(kEmoji, 80), ".his", kMaxFileNameBytes,
         RepeatedText(kEmoji, 62) + ".his"},
        {"a smaller limit", RepeatedText(kCyrillic, 10), "_1.his", 12, RepeatedText(kCyrillic, 3) + "_1.his"},
        {"no room for one character", kEmoji, "_1.his", 9, "_1.his"},
        {"an ending as long as the limit", "name", RepeatedText("x", 255), kMaxFileNameBytes,
         RepeatedText("x", 255)},
        {"no ending", RepeatedText("b", 300), "", kMaxFileNameBytes, RepeatedText("b", 255)},
    };
    // Worked cases: three-byte letters get 251 bytes beside the 4-byte ending, so 83 fit (249
    // bytes); four-byte ones fit 62 (248 bytes). With a limit of 9 and a 6-byte ending only 3
    // bytes remain, too few for the one 4-byte character, so the stem is dropped whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = FitFileName(c.stem, c.ending, c.limit);
        EXPECT_EQ(name, c.expected);
        // The bound is the larger of limit and ending because the ending is kept whole even when
        // it alone fills the limit, as in the 255-byte ending case.
        EXPECT_LE(name.size(), std::max(c.limit, c.ending.size()));
        EXPECT_TRUE(IsWholeUtf8(name));
    }
}

TEST(FitFileName, AStoredNameKeepsItsAsciiEnding) {
    // 304 bytes of Cyrillic and then a 19-byte ASCII ending: 236 bytes remain for the stem, which
    // is 118 letters.
    const std::string cyrillicName = RepeatedText(kCyrillic, 152) + "_20310304100100.his";
    // 250 letters plus a 26-byte ending make 276 bytes. The expectation keeps the last 40 bytes,
    // which take 14 of the letters, and 215 letters before them, 255 bytes in all.
    const std::string asciiName = RepeatedText("a", 250) + "_20310304100100_2.log.list";
    // Its last 40 bytes, and the byte before them, differ from the rest: a cut that keeps one byte
    // more or less of the ending gives another name.
    const std::string endingOf40 = "0123456789abcd_20310304100100_2.log.list";
    // 239 letters, one Z, then 40 bytes: 280 bytes in all. The Z sits right before the kept 40
    // bytes, so it must go while 215 letters before it stay.
    const std::string changingName = RepeatedText("a", 239) + "Z" + endingOf40;
    struct Case {
        const char* what;
        std::string name, expected;
    } cases[] = {
        {"short: as it is", "nightly_20310304100100.his", "nightly_20310304100100.his"},
        {"255 bytes: as it is", RepeatedText("c", 255), RepeatedText("c", 255)},
        {"Cyrillic name with its time stamp", cyrillicName,
         RepeatedText(kCyrillic, 118) + "_20310304100100.his"},
        // The last 40 ASCII bytes are the ending.
        {"ASCII name with its time stamp and number", asciiName,
         RepeatedText("a", 215) + asciiName.substr(asciiName.size() - 40)},
        {"ASCII name that changes near the cut", changingName, RepeatedText("a", 215) + endingOf40},
        {"ending in letters that are not ASCII", RepeatedText(kCjk, 90), RepeatedText(kCjk, 85)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With no ASCII at the end, 90 three-byte characters (270 bytes) are cut to 85 whole ones,
        // exactly 255 bytes.
        const std::string name = FitWholeFileName(c.name);
        EXPECT_EQ(name, c.expected);
        EXPECT_LE(name.size(), kMaxFileNameBytes);
        EXPECT_TRUE(IsWholeUtf8(name));
    }
}
