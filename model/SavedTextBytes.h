#pragma once
// The bytes that a data file's save writes for a text value: pugixml writes '&' as "&amp;", '<' and
// '>' as "&lt;" and "&gt;", and every control character but tab, line feed and carriage return as
// "&#NN;"; every other byte as it is.

#include <cstdint>
#include <string_view>

inline std::int64_t SavedTextBytes(std::string_view text) {
    std::int64_t bytes = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&' || (byte < 0x20 && c != '\t' && c != '\n' && c != '\r'))
            bytes += 5;
        else if (c == '<' || c == '>')
            bytes += 4;
        else
            bytes += 1;
    }
    return bytes;
}
