/*
 * Removes the listed characters first and trims after, so white space left beside a removed one at
 * either end goes too: " a? " loses "?" and becomes "a".
 */
#include "engine/CleanFileName.h"

#include <cctype>
#include <string_view>

std::string CleanFileName(const std::string& text) {
    constexpr std::string_view kRemoved = "\r\n\t\\/:*?\"<>|";
    std::string clean;
    for (char c : text)
        if (kRemoved.find(c) == std::string_view::npos)
            clean += c;
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0, end = clean.size();
    while (begin < end && isSpace(clean[begin]))
        ++begin;
    while (end > begin && isSpace(clean[end - 1]))
        --end;
    return clean.substr(begin, end - begin);
}
