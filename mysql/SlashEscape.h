#pragma once
// Escaping of a string literal with backslashes, byte for byte as the client library's
// mysql_real_escape_string does it (without NO_BACKSLASH_ESCAPES), but without its per-byte
// character set calls: for a single-byte character set, and for UTF-8, where a multi-byte
// character holds no ASCII byte. What the library escapes there is plain: NUL, newline, carriage
// return, backslash, both quotes and Ctrl-Z outside multi-byte characters, and every well-formed
// UTF-8 character is copied as it is. From the first byte above 0x7F that begins no well-formed
// UTF-8 character (broken text, binary values), the rest of the text goes to the library itself in
// one call: that byte is a character's beginning, where the library, reading the whole text, would
// be too. Binary values so cost one library call rather than one per run of high bytes.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace slashescape {

// The letter after the backslash for a byte the library escapes; 0 for a byte it copies.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> escapes{};
    escapes[0] = '0';
    escapes['\n'] = 'n';
    escapes['\r'] = 'r';
    escapes['\\'] = '\\';
    escapes['\''] = '\'';
    escapes['"'] = '"';
    escapes['\032'] = 'Z';
    return escapes;
}();

// The number of bytes at the start of text that are copied as they are: no byte the library
// escapes, and with stopAtHigh no byte above 0x7F.
std::size_t PlainLength(std::string_view text, bool stopAtHigh);

// The length of the well-formed UTF-8 character at the start of text (of at most longest bytes,
// 3 or 4); 0 when there is none (overlong forms, surrogates and cut characters included).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t longest);

} // namespace slashescape

// Appends the escaped text to out. utf8Longest: 0 for a single-byte character set, else the longest
// UTF-8 character of the set (3 or 4). library(out, run) appends the library's escaping of a run.
template <class LibraryEscape>
void AppendSlashEscaped(std::string& out, std::string_view text, std::size_t utf8Longest,
                        LibraryEscape&& library) {
    std::size_t at = 0;
    const std::size_t size = text.size();
    while (at < size) {
        const std::size_t plain = slashescape::PlainLength(text.substr(at), utf8Longest != 0);
        out.append(text.data() + at, plain);
        at += plain;
        if (at == size)
            return;
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80 || utf8Longest == 0) {
            out += '\\';
            out += slashescape::kEscapes[byte];
            ++at;
        } else if (const std::size_t length =
                       slashescape::Utf8CharacterLength(text.substr(at), utf8Longest)) {
            out.append(text.data() + at, length);
            at += length;
        } else {
            library(out, text.substr(at));
            return;
        }
    }
}
