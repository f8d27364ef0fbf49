/*
 * Byte-wise text helpers: Trim moves two indices inward past IsSpace bytes and copies what lies
 * between, ToLower shifts only A to Z, and ReplaceAll builds a new string piece by piece, swapping
 * it in only when something matched.
 */
#include "platform/StringUtil.h"

namespace platform {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::size_t ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty())
        return 0;
    std::size_t count = 0;
    std::string result;
    std::size_t start = 0;
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, start)) {
        result.append(text, start, pos - start);
        result.append(to);
        // Searching again after the match means replaced text is never rescanned: with from "aa",
        // "aaa" gets one replacement and keeps its last 'a'.
        start = pos + from.size();
        ++count;
    }
    if (count == 0)
        return 0;
    result.append(text, start, std::string::npos);
    text = std::move(result);
    return count;
}

} // namespace platform
