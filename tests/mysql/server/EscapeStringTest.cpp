// The connection's own escaping of string literals gives, in every character set, the bytes of the
// client library's mysql_real_escape_string, which the dumps wrote before it.

#include "mysql/CMySQLConnection.h"

#include "support/ServerRecord.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using testsupport::TestServer;

namespace {

// The library's answer for text on the connection as it is (no NO_BACKSLASH_ESCAPES in the session).
std::string LibraryEscaped(MYSQL* mysql, const std::string& text) {
    std::string escaped(text.size() * 2 + 1, '\0');
    escaped.resize(mysql_real_escape_string(mysql, escaped.data(), text.data(), text.size()));
    return escaped;
}

// Texts of every kind: the escaped bytes, valid and broken UTF-8, and multi-byte characters of the
// East Asian sets whose second byte is a backslash or a quote.
std::vector<std::string> Texts() {
    std::vector<std::string> texts = {
        "", "plain", std::string("nul \0 inside", 12), "it's \"quoted\" \\ back\\slash\n\r\x1A",
        "\xC3\xBCn\xC3\xAF \xE2\x82\xAC \xF0\x9F\x98\x80", // valid UTF-8
        "\xC3x\xC3\xA4\xC3",                               // a lead byte before ASCII and at the end
        "\xE2\x82'\xF0\x9F\x98\\\x80\xBF\xFF\xFE\xC0\x80", // cut and impossible sequences
        "\xE0\x80\x80 \xED\xA0\x80 \xF0\x80\x80\x80 \xF4\x90\x80\x80 \xF5\x80", // overlong, surrogate, too
                                                                                // large
        "\x81\\\x81'\x95\x5C\x83\x27 \xA1\x5C",                                 // East Asian second bytes
    };
    for (int byte = 0; byte < 256; ++byte)
        texts.push_back(std::string(1, static_cast<char>(byte)) + "a" + static_cast<char>(byte) + '\\' +
                        static_cast<char>(byte));
    // Random texts drawn mostly from the bytes that matter, short and longer than 16 bytes.
    const std::string alphabet =
        std::string("\0\n\r\\'\"\x1A"
                    "a~",
                    9) +
        "\x80\x81\x8F\x90\x95\x9F\xA0\xA4\xBF\xC2\xC3\xDF\xE0\xE2\xED\xF0\xF4\xF5\xFF";
    std::mt19937 random(29);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (std::size_t n = random() % 70; n > 0; --n)
            text +=
                random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    return texts;
}

} // namespace

TEST(EscapeString, GivesTheLibrarysBytesInEveryCharacterSet) {
    TestServer server;
    auto connection = testsupport::ConnectTo(server);
    const std::vector<std::string> texts = Texts();
    for (const char* charset :
         {"utf8mb4", "utf8mb3", "latin1", "binary", "ascii", "gbk", "sjis", "big5", "cp932"}) {
        SCOPED_TRACE(charset);
        ASSERT_EQ(mysql_set_character_set(connection->Handle(), charset), 0);
        for (const std::string& text : texts) {
            const std::string expected = LibraryEscaped(connection->Handle(), text);
            EXPECT_EQ(connection->EscapeString(text), expected) << testing::PrintToString(text);
            std::string appended = "x";
            connection->AppendEscaped(appended, text);
            EXPECT_EQ(appended, "x" + expected) << testing::PrintToString(text);
        }
    }
}
